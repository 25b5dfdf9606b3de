#pragma once
// What the program sets on its QApplication before the first window: shared by the
// program's entry and the window benchmark, so that the benchmark measures the same.

namespace aerotally::app {

// The application's name, version and icon, and how many threads Qt may paint with.
void SetUpApplication();

}  // namespace aerotally::app
