#pragma once
// Event pumping, blocking sleep and the screen's mouse pointer.

// Processes pending window-system events (and timers) once, then returns.
void DoEvents();
// Blocks the calling thread for the given number of milliseconds.
void Sleep(int milliseconds);

enum class MousePointer { Default, Hourglass };
// Sets the pointer shown over every window of the program.
void SetScreenMousePointer(MousePointer pointer);
MousePointer ScreenMousePointer();
