/* The floor the batch commands are measured against: the least a C program
 * must do to check one number per line of stdin. It counts the valid lines
 * and prints the count; it writes no result per line.
 *
 *   baseline cpf|cnpj|boleto < FILE
 *
 * Each line's first digits (11, 14 or 47) are read wherever they stand, as
 * kwx does, so formatted entries count too. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char buf[1 << 20];

static int mod11(const char *d, int n, int max_weight) {
  int total = 0, w = 2;
  for (int i = n - 1; i >= 0; --i) {
    total += (d[i] - '0') * w;
    w = (max_weight && w == max_weight) ? 2 : w + 1;
  }
  int r = total % 11;
  return r < 2 ? 0 : 11 - r;
}

static int mod10(const char *d, int n) {
  int total = 0, w = 2;
  for (int i = n - 1; i >= 0; --i) {
    int p = (d[i] - '0') * w;
    total += p / 10 + p % 10;
    w = 3 - w;
  }
  return (10 - total % 10) % 10;
}

static int valid_cpf(const char *d, int n) {
  if (n != 11) return 0;
  return mod11(d, 9, 0) == d[9] - '0' && mod11(d, 10, 0) == d[10] - '0';
}

static int valid_cnpj(const char *d, int n) {
  if (n != 14) return 0;
  return mod11(d, 12, 9) == d[12] - '0' && mod11(d, 13, 9) == d[13] - '0';
}

static int valid_boleto(const char *d, int n) {
  if (n != 47) return 0;
  if (mod10(d, 9) != d[9] - '0' || mod10(d + 10, 10) != d[20] - '0' || mod10(d + 21, 10) != d[31] - '0')
    return 0;
  char bar[43];
  memcpy(bar, d, 4);
  memcpy(bar + 4, d + 33, 14);
  memcpy(bar + 18, d + 4, 5);
  memcpy(bar + 23, d + 10, 10);
  memcpy(bar + 33, d + 21, 10);
  int total = 0, w = 2;
  for (int i = 42; i >= 0; --i) {
    total += (bar[i] - '0') * w;
    w = w == 9 ? 2 : w + 1;
  }
  int r = 11 - total % 11;
  return (r == 0 || r > 9 ? 1 : r) == d[32] - '0';
}

int main(int argc, char **argv) {
  const char *kind = argc > 1 ? argv[1] : "cpf";
  int (*valid)(const char *, int) = valid_cpf;
  int want = 11;
  if (strcmp(kind, "cnpj") == 0) valid = valid_cnpj, want = 14;
  if (strcmp(kind, "boleto") == 0) valid = valid_boleto, want = 47;

  long count = 0;
  char digits[64];
  int n = 0;
  ssize_t got;
  while ((got = read(0, buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      char c = buf[i];
      if (c == '\n') {
        count += valid(digits, n);
        n = 0;
      } else if (c >= '0' && c <= '9' && n < want) {
        digits[n++] = c;
      }
    }
  }
  if (n > 0) count += valid(digits, n);
  printf("%ld\n", count);
  return 0;
}
