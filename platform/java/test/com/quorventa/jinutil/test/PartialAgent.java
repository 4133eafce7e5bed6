package com.quorventa.jinutil.test;

/**
 * A host that lacks two of the three entry points: no execStringTask at all, and an
 * execBooleanTask with the wrong signature (it answers text). Only execTask can be called.
 */
public final class PartialAgent {
    private static int commands = 0;

    private PartialAgent() {}

    public static void execTask(String text) {
        commands++;
    }

    public static String execBooleanTask(String text) {
        return "true";
    }

    public static int commands() {
        return commands;
    }
}
