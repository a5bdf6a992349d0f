package jnitest;

/**
 * Loads the probe library into a JVM whose class path lacks the app's Java part, except an ad
 * class without methods: every call into the Java part (a missing class or a missing method) must
 * do nothing, text calls must give null, and no Java exception may be left pending. -Xcheck:jni
 * reports any JNI call made while one is. Argument: the library name.
 */
public final class JniMissingJavaTest {
    private JniMissingJavaTest() {}

    public static void main(String[] args) {
        if (args.length != 1) {
            System.err.println("usage: JniMissingJavaTest LIBRARY");
            System.exit(2);
        }
        System.loadLibrary(args[0]);
        String expected = "addAd destroyAd showIsQuitDialog country=null sdcard=null pending=false";
        String answer = JniProbe.bridgeCalls();
        if (!answer.equals(expected)) {
            System.err.println("FAILED: the bridge answered \"" + answer + "\", not \"" + expected + "\"");
            System.exit(1);
        }
        System.out.println("missing Java part: " + answer);
    }
}
