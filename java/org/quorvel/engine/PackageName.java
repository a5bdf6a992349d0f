package org.quorvel.engine;

/**
 * The app's package name as the engine reports it to the game. An activity sets it from its own
 * context before the surface is created; otherwise the system property "org.quorvel.engine.package"
 * gives it, and without that the game keeps the name it was built with.
 */
public final class PackageName {
    private static volatile String name;

    private PackageName() {}

    public static void set(String packageName) { name = packageName; }

    /** The name, or null when none was given. */
    public static String get() {
        String given = name;
        return given != null ? given : System.getProperty("org.quorvel.engine.package");
    }
}
