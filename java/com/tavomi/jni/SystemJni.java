package com.tavomi.jni;

import java.util.Locale;

/** The game's questions to the device: country, quit dialog, external storage. */
public final class SystemJni {
    /** How the app answers; the default takes the country from the default locale and has no storage. */
    public interface Device {
        String country();

        /** The player pressed Back: ask whether to quit. */
        void askQuit();

        /** Root of external storage, "" when there is none. */
        String sdCardPath();
    }

    private static final Device DEFAULT_DEVICE = new Device() {
        @Override
        public String country() {
            return Locale.getDefault().getCountry();
        }

        @Override
        public void askQuit() {}

        @Override
        public String sdCardPath() {
            return "";
        }
    };

    private static volatile Device device = DEFAULT_DEVICE;

    private SystemJni() {}

    public static void setDevice(Device answers) { device = answers != null ? answers : DEFAULT_DEVICE; }

    /** Called by the game (signature ()Ljava/lang/String;). */
    public static String getCountry() { return device.country(); }

    /** Called by the game (signature ()V). */
    public static void showIsQuitDialog() { device.askQuit(); }

    /** Called by the game (signature ()Ljava/lang/String;). */
    public static String getSDCardPath() { return device.sdCardPath(); }
}
