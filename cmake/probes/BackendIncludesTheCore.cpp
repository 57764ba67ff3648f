// Built only by the layering test, which expects this file not to compile:
// the back-end client sits below the app's core and cannot see its headers.
#include "shell/core/DashboardManager.h"

int main() {
    return 0;
}
