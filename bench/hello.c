/* The start-up floor for a text subcommand: a C program that prints a line. */
#include <stdio.h>

int main(void) {
  puts("hello");
  return 0;
}
