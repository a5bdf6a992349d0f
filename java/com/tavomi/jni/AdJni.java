package com.tavomi.jni;

/** The game's ad calls. The app decides how an ad is shown; by default nothing is. */
public final class AdJni {
    /** Shows and removes the ad view. */
    public interface AdView {
        /** The ad setting, then the placement: flag, alignment code, margins left, top, right, bottom. */
        void show(int setting, int flag, int placement, int left, int top, int right, int bottom);

        void remove();
    }

    private static volatile AdView view;

    private AdJni() {}

    public static void setAdView(AdView adView) { view = adView; }

    /** Called by the game (signature (IIIIIII)V). */
    public static void addAd(int setting, int flag, int placement, int left, int top, int right, int bottom) {
        AdView current = view;
        if (current != null) current.show(setting, flag, placement, left, top, right, bottom);
    }

    /** Called by the game (signature ()V). */
    public static void destroyAd() {
        AdView current = view;
        if (current != null) current.remove();
    }
}
