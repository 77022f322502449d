// A program that crashes at once, with nothing of its own to catch it: a
// write through a null pointer, left to the platform's handling of an
// unhandled exception. SessionTest starts it.
int main() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
