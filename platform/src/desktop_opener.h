#pragma once
// The desktop's opener (xdg-open), run so that its answer is heard: Qt only starts it, and a
// start says nothing of whether any program here shows the page.

#include <string>

namespace zel::platform::detail {

// What became of running the opener on target.
enum class OpenerResult {
    opened,    // it ended well, or still runs a viewer after a moment
    failed,    // it ended at once with a failure: no program here opens target
    no_opener, // there is no opener to run
};

OpenerResult run_desktop_opener(const std::string& target);

} // namespace zel::platform::detail
