// Entry point; the runners come with the app module.
#include <cstdio>

int main() {
  std::puts("starfleet: nothing to run yet");
  return 0;
}
