// The lodestar executable: parses the command line and runs the game (window or headless).
#include <cstdio>

int main() {
    std::puts("lodestar");
    return 0;
}
