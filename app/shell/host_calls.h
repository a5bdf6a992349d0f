#pragma once

// The calls of the app's Java part (class CallNative), delivered on the rendering thread.

// Like the background notice, for the Java part's own reasons (its music record is separate).
void GamePause();
// Like the foreground notice, for GamePause.
void GameResume();
// Destroys the sound manager and its sounds; ending the activity is the Java part's business.
void GameExit();
