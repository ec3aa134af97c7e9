#include "dialog/fontsetup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// Joined at the latest when the program ends.
std::jthread g_setup;

}  // namespace

void StartFontSetup() {
    if (g_setup.joinable()) return;
    g_setup = std::jthread([] { FcInit(); });
}

void FinishFontSetup() {
    if (g_setup.joinable()) g_setup.join();
}
