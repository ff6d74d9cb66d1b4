#pragma once
#include <functional>

class Prompter;

// Runs a handler; an error it does not catch (above all the integer conversion
// error) ends it and is shown in an error box captioned with the application's
// title, and the program goes on.
void RunGuarded(Prompter& prompter, const std::function<void()>& handler);
