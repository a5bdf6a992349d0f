package com.tavomi.jni;

/** The app's own calls into the game; deliver them on the engine's rendering thread. */
public final class CallNative {
    private CallNative() {}

    /** Pauses the game for the app's own reasons (its music record is kept apart from the system's). */
    public static native void GamePause();

    /** Undoes GamePause. */
    public static native void GameResume();

    /** Releases the game's sounds; ending the app is the caller's business. */
    public static native void GameExit();
}
