/*
 * An empty program that compiles only if cstddef is found.
 */
#include <cstddef>
int main() { return 0; }
