package com.quorventa.jinutil;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The host the bridge's JNI checks talk to: it records every text it receives, in order, and
 * answers each question as the test scripted it (by the text's "func").
 */
public final class GameAgent {
    private static final Pattern FUNC = Pattern.compile("\"func\"\\s*:\\s*\"([^\"]*)\"");
    private static final List<String> received = new ArrayList<>();
    private static final Map<String, String> stringAnswers = new HashMap<>();
    private static final Map<String, Boolean> booleanAnswers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();

    private GameAgent() {}

    public static void execTask(String text) {
        record("execTask", text);
    }

    public static String execStringTask(String text) {
        String func = record("execStringTask", text);
        return stringAnswers.get(func);  // null when unscripted, as a host with no value
    }

    public static boolean execBooleanTask(String text) {
        String func = record("execBooleanTask", text);
        Boolean answer = booleanAnswers.get(func);
        return answer != null && answer;
    }

    // ---- the test's side ----

    public static void reset() {
        received.clear();
        stringAnswers.clear();
        booleanAnswers.clear();
        throwing.clear();
    }

    /** Scripts the answer to a text question; a null answer is a Java null. */
    public static void answerString(String func, String answer) {
        stringAnswers.put(func, answer);
    }

    public static void answerBoolean(String func, boolean answer) {
        booleanAnswers.put(func, answer);
    }

    /** Makes every call with this func throw, as a broken host would. */
    public static void throwOn(String func) {
        throwing.add(func);
    }

    /** Every call so far as "method|text", oldest first. */
    public static String[] received() {
        return received.toArray(new String[0]);
    }

    private static String record(String method, String text) {
        received.add(method + "|" + text);
        Matcher m = FUNC.matcher(text == null ? "" : text);
        String func = m.find() ? m.group(1) : "";
        if (throwing.contains(func)) {
            throw new IllegalStateException("scripted failure for " + func);
        }
        return func;
    }
}
