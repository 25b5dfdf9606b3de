#pragma once
// What the program sets on its QApplication before the first window: shared by the
// program's entry, the window benchmark and the screenshot driver, so that they
// measure and show the program as it runs.

namespace aerotally::app {

// The application's name, version and icon, and how many threads Qt may paint with.
void SetUpApplication();

}  // namespace aerotally::app
