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
 * makes into the app's Java part with its arguments, phase by phase. Arguments: "library" (the
 * app's library, played from the launch to the level selection and back) or "probe" (the library
 * with the probe natives: a scene with an ad placement of the test's choosing and a layer that
 * records its touches), then the library name.
 */
public final class JniLibraryTest {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final String PACKAGE = "com.tavomi.picturematch.jvmtest";
    // The start screen's play button and the level selection's home button, in design units.
    private static final float[] PLAY = {620, 230};
    private static final float[] HOME = {50, 430};
    private static final int MAX_FRAMES = 3600;
    // 3600 paced frames are at least 14 s of real time, twice what the intro screens take.
    private static final int FRAME_PAUSE_MS = 4;

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> failures = new ArrayList<>();

    private JniLibraryTest() {}

    public static void main(String[] args) {
        if (args.length != 2 || !(args[0].equals("library") || args[0].equals("probe"))) {
            System.err.println("usage: JniLibraryTest library|probe LIBRARY");
            System.exit(2);
        }
        recordJavaSide();
        System.loadLibrary(args[1]);
        PackageName.set(PACKAGE);

        GameRenderer.onSurfaceCreated(WIDTH, HEIGHT);
        expectOnly("the launch", take(), "getCountry()");
        frames(10);
        check(GameRenderer.onKeyDown(GameRenderer.KEYCODE_BACK), "the Back key is the game's");
        check(!GameRenderer.onKeyDown(24), "a volume key stays with the activity");
        frames(1);
        expectOnly("Back on the first screen", withoutLeaves(take()), "showIsQuitDialog()");
        pausesAndResumes();
        expectOnly("pauses and resumes", withoutLeaves(take()));

        if (args[0].equals("library")) {
            playToTheLevelSelection();
        } else {
            probeScene();
        }
        CallNative.GameExit();
        frames(2);

        if (!failures.isEmpty()) {
            for (String failure : failures) System.out.println("FAIL: " + failure);
            System.exit(1);
        }
        System.out.println("PASS");
    }

    // Taps the play button until the level selection asks for its ad (the intro screens take a few
    // seconds), then Back there, and home, which leaves the level selection and removes its ad.
    private static void playToTheLevelSelection() {
        int frame = 0;
        while (!calls.stream().anyMatch(call -> call.startsWith("addAd(")) && frame < MAX_FRAMES) {
            if (frame % 30 == 0) tap(PLAY);
            drawFrame();
            ++frame;
        }
        expectDestroysThen("the way to the level selection", take(), "addAd(0, 0, 53, 0, 0, 0, 0)");
        frames(60);
        GameRenderer.onKeyDown(GameRenderer.KEYCODE_BACK);
        frames(1);
        expectOnly("Back on the level selection", take(), "showIsQuitDialog()");
        pausesAndResumes();
        expectOnly("pauses on the level selection", take());
        tap(HOME);
        for (int i = 0; i < MAX_FRAMES && calls.isEmpty(); ++i) drawFrame();
        frames(5);
        List<String> leaving = take();
        check(!leaving.isEmpty() && leaving.get(0).equals("destroyAd()"),
            "leaving the level selection removes its ad first: " + leaving);
    }

    private static void probeScene() {
        check(JniProbe.packageName().equals(PACKAGE), "package name is \"" + JniProbe.packageName() + "\"");
        long before = JniProbe.frames();
        frames(5);
        check(JniProbe.frames() == before + 5, "five frames ran");
        // The intro screens switch by themselves; the start screen waits for the player.
        for (int i = 0; i < MAX_FRAMES && !JniProbe.sceneName().equals("StartScene"); ++i)
            drawFrame();
        check(JniProbe.sceneName().equals("StartScene"), "the start screen came: " + JniProbe.sceneName());
        frames(30);
        take();
        JniProbe.enterAdScene(7, true, 53, 11, 22, 33, 44);
        frames(3);
        expectDestroysThen("a scene asking for its ad", take(), "addAd(7, 1, 53, 11, 22, 33, 44)");
        touchesOnSurface();
        String touches = JniProbe.touches();
        String expected = "began 400,240;moved 500,240;ended 500,240;began 400,240;cancelled 400,240;";
        check(touches.equals(expected), "touches in design units: \"" + touches + "\"");
        GameRenderer.onKeyDown(GameRenderer.KEYCODE_BACK);
        frames(2);
        expectOnly("Back", take(), "showIsQuitDialog()");
        pausesAndResumes();
        expectOnly("pauses on the probe scene", take());
        JniProbe.leaveAdScene();
        frames(3);
        expectOnly("the scene left", take(), "destroyAd()");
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

    private static List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) drawFrame();
    }

    // One frame as a display would call it: the library advances by the real time between frames,
    // and a frame that draws nothing new takes next to no time, so frames are paced.
    private static void drawFrame() {
        GameRenderer.onDrawFrame();
        try {
            Thread.sleep(FRAME_PAUSE_MS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // A design point as surface pixels (origin top left).
    private static void tap(float[] design) {
        float x = design[0] * WIDTH / 800f;
        float y = (480 - design[1]) * HEIGHT / 480f;
        GameRenderer.onTouchBegan(0, x, y);
        GameRenderer.onTouchEnded(0, x, y);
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

    // The intro screens leave by themselves (when their loads finish), each removing its ad: while
    // they run, only the other calls are checked.
    private static List<String> withoutLeaves(List<String> got) {
        List<String> kept = new ArrayList<>(got);
        kept.removeIf(call -> call.equals("destroyAd()"));
        return kept;
    }

    private static void expectOnly(String phase, List<String> got, String... expected) {
        if (!got.equals(List.of(expected)))
            failures.add(phase + ": calls " + got + ", expected " + List.of(expected));
    }

    // Scenes that leave the stage remove their ad (whether or not they had one): any number of
    // destroyAd() calls, then `last`, and nothing else.
    private static void expectDestroysThen(String phase, List<String> got, String last) {
        boolean ok = !got.isEmpty() && got.get(got.size() - 1).equals(last);
        for (int i = 0; ok && i < got.size() - 1; ++i) ok = got.get(i).equals("destroyAd()");
        if (!ok) failures.add(phase + ": calls " + got + ", expected destroyAd()... then " + last);
    }

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }
}
