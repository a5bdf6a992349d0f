package jnitest;

import com.tavomi.jni.AdJni;
import com.tavomi.jni.CallNative;
import com.tavomi.jni.SystemJni;
import java.util.ArrayList;
import java.util.List;
import org.quorvel.engine.GameRenderer;
import org.quorvel.engine.PackageName;

/**
 * Drives the app's library as an app does: loads it, creates the surface, runs frames, sends
 * touches, the Back key and the app's own pause and resume, and records every call the library
 * makes into the app's Java part with its arguments. Arguments: "library" (the app's library:
 * only the launch's calls are expected) or "probe" (the library with the probe natives: a scene
 * with an ad and a Back-key layer), then the library name.
 */
public final class JniLibraryTest {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final String PACKAGE = "com.tavomi.picturematch.jvmtest";

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> failures = new ArrayList<>();

    private JniLibraryTest() {}

    public static void main(String[] args) {
        if (args.length != 2 || !(args[0].equals("library") || args[0].equals("probe"))) {
            System.err.println("usage: JniLibraryTest library|probe LIBRARY");
            System.exit(2);
        }
        boolean probe = args[0].equals("probe");
        recordJavaSide();
        System.loadLibrary(args[1]);
        PackageName.set(PACKAGE);

        GameRenderer.onSurfaceCreated(WIDTH, HEIGHT);
        expectCalls("after the launch", "getCountry()");
        frames(30);
        touchesOnSurface();
        check(GameRenderer.onKeyDown(GameRenderer.KEYCODE_BACK), "the Back key is the game's");
        check(!GameRenderer.onKeyDown(24), "a volume key stays with the activity");
        frames(2);
        pausesAndResumes();
        expectCalls("after touches, Back and pauses on the first scene", "getCountry()");

        if (probe) {
            check(
                JniProbe.packageName().equals(PACKAGE), "package name is \"" + JniProbe.packageName() + "\"");
            long before = JniProbe.frames();
            frames(5);
            check(JniProbe.frames() == before + 5, "five frames ran");
            JniProbe.enterAdScene(7, true, 53, 11, 22, 33, 44);
            frames(3);
            expectCalls("after a scene asked for its ad", "getCountry()", "addAd(7, 1, 53, 11, 22, 33, 44)");
            touchesOnSurface();
            String touches = JniProbe.touches();
            String expected = "began 400,240;moved 500,240;ended 500,240;began 400,240;cancelled 400,240;";
            check(touches.equals(expected), "touches in design units: \"" + touches + "\"");
            GameRenderer.onKeyDown(GameRenderer.KEYCODE_BACK);
            frames(2);
            expectCalls(
                "after Back", "getCountry()", "addAd(7, 1, 53, 11, 22, 33, 44)", "showIsQuitDialog()");
            pausesAndResumes();
            JniProbe.leaveAdScene();
            frames(3);
            expectCalls("after the scene left", "getCountry()", "addAd(7, 1, 53, 11, 22, 33, 44)",
                "showIsQuitDialog()", "destroyAd()");
        }
        CallNative.GameExit();
        frames(2);

        if (!failures.isEmpty()) {
            for (String failure : failures) System.out.println("FAIL: " + failure);
            System.exit(1);
        }
        System.out.println("PASS: " + String.join(", ", calls));
    }

    private static void recordJavaSide() {
        AdJni.setAdView(new AdJni.AdView() {
            @Override
            public void show(int setting, int flag, int placement, int left, int top, int right, int bottom) {
                calls.add(String.format(
                    "addAd(%d, %d, %d, %d, %d, %d, %d)", setting, flag, placement, left, top, right, bottom));
            }

            @Override
            public void remove() {
                calls.add("destroyAd()");
            }
        });
        SystemJni.setDevice(new SystemJni.Device() {
            @Override
            public String country() {
                calls.add("getCountry()");
                return "TW";
            }

            @Override
            public void askQuit() {
                calls.add("showIsQuitDialog()");
            }

            @Override
            public String sdCardPath() {
                calls.add("getSDCardPath()");
                return "";
            }
        });
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) GameRenderer.onDrawFrame();
    }

    // A drag from the middle to the right, then a touch the system cancels; surface pixels.
    private static void touchesOnSurface() {
        GameRenderer.onTouchBegan(0, WIDTH / 2f, HEIGHT / 2f);
        GameRenderer.onTouchMoved(0, WIDTH / 2f + 128, HEIGHT / 2f);
        GameRenderer.onTouchEnded(0, WIDTH / 2f + 128, HEIGHT / 2f);
        frames(1);
        GameRenderer.onTouchBegan(1, WIDTH / 2f, HEIGHT / 2f);
        GameRenderer.onTouchCancelled(1, WIDTH / 2f, HEIGHT / 2f);
        frames(1);
    }

    private static void pausesAndResumes() {
        CallNative.GamePause();
        frames(2);
        CallNative.GameResume();
        frames(2);
        GameRenderer.onPause();
        frames(2);
        GameRenderer.onResume();
        frames(2);
    }

    private static void expectCalls(String when, String... expected) {
        List<String> wanted = List.of(expected);
        if (!calls.equals(wanted)) failures.add(when + ": calls " + calls + ", expected " + wanted);
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }
}
