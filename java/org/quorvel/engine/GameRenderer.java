package org.quorvel.engine;

/**
 * The engine's renderer: hands the surface, every frame, the touches, the device keys and the
 * activity's background and foreground to the game. Every method runs on the rendering thread.
 * Points are surface pixels, origin top left.
 */
public final class GameRenderer {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private GameRenderer() {}

    /** The drawing surface was created (again, after the context was lost). */
    public static void onSurfaceCreated(int width, int height) {
        String packageName = PackageName.get();
        if (packageName != null) nativeSetPackageName(packageName);
        nativeInit(width, height);
    }

    public static void onDrawFrame() { nativeRender(); }

    public static void onTouchBegan(int id, float x, float y) { nativeTouchesBegin(id, x, y); }

    public static void onTouchMoved(int id, float x, float y) { nativeTouchesMove(id, x, y); }

    public static void onTouchEnded(int id, float x, float y) { nativeTouchesEnd(id, x, y); }

    public static void onTouchCancelled(int id, float x, float y) { nativeTouchesCancel(id, x, y); }

    /** True when the game took the key (Back and Menu). */
    public static boolean onKeyDown(int keyCode) { return nativeKeyDown(keyCode); }

    /** The activity went to the background. */
    public static void onPause() { nativeOnPause(); }

    /** The activity came back. */
    public static void onResume() { nativeOnResume(); }

    private static native void nativeSetPackageName(String packageName);

    private static native void nativeInit(int width, int height);

    private static native void nativeRender();

    private static native void nativeTouchesBegin(int id, float x, float y);

    private static native void nativeTouchesMove(int id, float x, float y);

    private static native void nativeTouchesEnd(int id, float x, float y);

    private static native void nativeTouchesCancel(int id, float x, float y);

    private static native boolean nativeKeyDown(int keyCode);

    private static native void nativeOnPause();

    private static native void nativeOnResume();
}
