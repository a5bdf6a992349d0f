package com.tavomi.jni;

/** The ad class of an app part that lacks its methods: every ad call must find nothing. */
public final class AdJni {
    private AdJni() {}
}
