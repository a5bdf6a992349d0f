package jnitest;

/** The probe library's natives: a framework scene with an ad and a Back-key layer, and what it saw. */
final class JniProbe {
    private JniProbe() {}

    /** Stores the ad setting and switches (next frame) to a scene asking for an ad at this placement. */
    static native void enterAdScene(
        int setting, boolean flag, int placement, int left, int top, int right, int bottom);

    /** Switches (next frame) to a scene without an ad. */
    static native void leaveAdScene();

    /** The probe layer's touches since enterAdScene: "began X,Y;moved X,Y;..." in design units. */
    static native String touches();

    static native String packageName();

    /** The class of the scene on stage, "" for none. */
    static native String sceneName();

    static native long frames();

    /**
     * Runs each call into the app's Java part once: "addAd destroyAd showIsQuitDialog" as they
     * return, then "country=", "sdcard=" (the text answers, "null" for none) and "pending=" (whether
     * a Java exception is left).
     */
    static native String bridgeCalls();
}
