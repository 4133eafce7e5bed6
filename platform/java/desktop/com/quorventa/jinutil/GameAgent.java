package com.quorventa.jinutil;

/**
 * The desktop's Java host: what the phone's host does, reduced to what a desktop can do. Every
 * command is printed; questions get the answers of a host with no online parameters, no channel
 * and no store review. "exitGame" hands the exit back to the game through nativeExitGame, which
 * the game registers when it starts this host.
 */
public final class GameAgent {
    private GameAgent() {}

    /** Ends the game cleanly; provided by the game (registered through JNI). */
    private static native void nativeExitGame();

    public static void execTask(String text) {
        System.err.println("[java host] " + text);
        if (text.contains("\"func\": \"exitGame\"")) {
            try {
                nativeExitGame();
            } catch (UnsatisfiedLinkError notRegistered) {
                System.err.println("[java host] the game registered no exit; ignoring exitGame");
            }
        }
    }

    public static String execStringTask(String text) {
        System.err.println("[java host] " + text);
        if (text.contains("\"func\": \"getChannel\"")) {
            return "";
        }
        return null;
    }

    public static boolean execBooleanTask(String text) {
        System.err.println("[java host] " + text);
        return false;
    }
}
