// Symbology tables. Patterns are written one character per module.
#include "barcode/tables.h"

namespace kwx::detail {

// Code 128 symbol values 0 to 105 in value order (ISO/IEC 15417, Table 1).
// Keys 0 to 94 are the set B characters, codes 32 to 126.
constexpr std::array<Row128, 106> Tabela128{{
    Row128{"PPBPPBBPPBB", " "},  // 0
    Row128{"PPBBPPBPPBB", "!"},
    Row128{"PPBBPPBBPPB", "\""},
    Row128{"PBBPBBPPBBB", "#"},
    Row128{"PBBPBBBPPBB", "$"},
    Row128{"PBBBPBBPPBB", "%"},
    Row128{"PBBPPBBPBBB", "&"},
    Row128{"PBBPPBBBPBB", "'"},
    Row128{"PBBBPPBBPBB", "("},
    Row128{"PPBBPBBPBBB", ")"},
    Row128{"PPBBPBBBPBB", "*"},  // 10
    Row128{"PPBBBPBBPBB", "+"},
    Row128{"PBPPBBPPPBB", ","},
    Row128{"PBBPPBPPPBB", "-"},
    Row128{"PBBPPBBPPPB", "."},
    Row128{"PBPPPBBPPBB", "/"},
    Row128{"PBBPPPBPPBB", "0"},
    Row128{"PBBPPPBBPPB", "1"},
    Row128{"PPBBPPPBBPB", "2"},
    Row128{"PPBBPBPPPBB", "3"},
    Row128{"PPBBPBBPPPB", "4"},  // 20
    Row128{"PPBPPPBBPBB", "5"},
    Row128{"PPBBPPPBPBB", "6"},
    Row128{"PPPBPPBPPPB", "7"},
    Row128{"PPPBPBBPPBB", "8"},
    Row128{"PPPBBPBPPBB", "9"},
    Row128{"PPPBBPBBPPB", ":"},
    Row128{"PPPBPPBBPBB", ";"},
    Row128{"PPPBBPPBPBB", "<"},
    Row128{"PPPBBPPBBPB", "="},
    Row128{"PPBPPBPPBBB", ">"},  // 30
    Row128{"PPBPPBBBPPB", "?"},
    Row128{"PPBBBPPBPPB", "@"},
    Row128{"PBPBBBPPBBB", "A"},
    Row128{"PBBBPBPPBBB", "B"},
    Row128{"PBBBPBBBPPB", "C"},
    Row128{"PBPPBBBPBBB", "D"},
    Row128{"PBBBPPBPBBB", "E"},
    Row128{"PBBBPPBBBPB", "F"},
    Row128{"PPBPBBBPBBB", "G"},
    Row128{"PPBBBPBPBBB", "H"},  // 40
    Row128{"PPBBBPBBBPB", "I"},
    Row128{"PBPPBPPPBBB", "J"},
    Row128{"PBPPBBBPPPB", "K"},
    Row128{"PBBBPPBPPPB", "L"},
    Row128{"PBPPPBPPBBB", "M"},
    Row128{"PBPPPBBBPPB", "N"},
    Row128{"PBBBPPPBPPB", "O"},
    Row128{"PPPBPPPBPPB", "P"},
    Row128{"PPBPBBBPPPB", "Q"},
    Row128{"PPBBBPBPPPB", "R"},  // 50
    Row128{"PPBPPPBPBBB", "S"},
    Row128{"PPBPPPBBBPB", "T"},
    Row128{"PPBPPPBPPPB", "U"},
    Row128{"PPPBPBPPBBB", "V"},
    Row128{"PPPBPBBBPPB", "W"},
    Row128{"PPPBBBPBPPB", "X"},
    Row128{"PPPBPPBPBBB", "Y"},
    Row128{"PPPBPPBBBPB", "Z"},
    Row128{"PPPBBBPPBPB", "["},
    Row128{"PPPBPPPPBPB", "\\"},  // 60
    Row128{"PPBBPBBBBPB", "]"},
    Row128{"PPPPBBBPBPB", "^"},
    Row128{"PBPBBPPBBBB", "_"},
    Row128{"PBPBBBBPPBB", "`"},
    Row128{"PBBPBPPBBBB", "a"},
    Row128{"PBBPBBBBPPB", "b"},
    Row128{"PBBBBPBPPBB", "c"},
    Row128{"PBBBBPBBPPB", "d"},
    Row128{"PBPPBBPBBBB", "e"},
    Row128{"PBPPBBBBPBB", "f"},  // 70
    Row128{"PBBPPBPBBBB", "g"},
    Row128{"PBBPPBBBBPB", "h"},
    Row128{"PBBBBPPBPBB", "i"},
    Row128{"PBBBBPPBBPB", "j"},
    Row128{"PPBBBBPBBPB", "k"},
    Row128{"PPBBPBPBBBB", "l"},
    Row128{"PPPPBPPPBPB", "m"},
    Row128{"PPBBBBPBPBB", "n"},
    Row128{"PBBBPPPPBPB", "o"},
    Row128{"PBPBBPPPPBB", "p"},  // 80
    Row128{"PBBPBPPPPBB", "q"},
    Row128{"PBBPBBPPPPB", "r"},
    Row128{"PBPPPPBBPBB", "s"},
    Row128{"PBBPPPPBPBB", "t"},
    Row128{"PBBPPPPBBPB", "u"},
    Row128{"PPPPBPBBPBB", "v"},
    Row128{"PPPPBBPBPBB", "w"},
    Row128{"PPPPBBPBBPB", "x"},
    Row128{"PPBPPBPPPPB", "y"},
    Row128{"PPBPPPPBPPB", "z"},  // 90
    Row128{"PPPPBPPBPPB", "{"},
    Row128{"PBPBPPPPBBB", "|"},
    Row128{"PBPBBBPPPPB", "}"},
    Row128{"PBBBPBPPPPB", "~"},
    Row128{"PBPPPPBPBBB", "DEL"},
    Row128{"PBPPPPBBBPB", "FNC3"},
    Row128{"PPPPBPBPBBB", "FNC2"},
    Row128{"PPPPBPBBBPB", "SHIFT"},
    Row128{"PBPPPBPPPPB", "CODE C"},
    Row128{"PBPPPPBPPPB", "FNC4"},  // 100
    Row128{"PPPBPBPPPPB", "CODE A"},
    Row128{"PPPPBPBPPPB", "FNC1"},
    Row128{"PPBPBBBBPBB", "START CODE A"},
    Row128{"PPBPBBPBBBB", "START CODE B"},
    Row128{"PPBPBBPPPBB", "START CODE C"},
}};

// EAN/UPC number sets A (L), B (G) and C (R) (ISO/IEC 15420, Table 1).
constexpr std::array<std::array<std::string_view, 4>, 10> TabelaEAN13{{
    {"0", "0001101", "0100111", "1110010"},
    {"1", "0011001", "0110011", "1100110"},
    {"2", "0010011", "0011011", "1101100"},
    {"3", "0111101", "0100001", "1000010"},
    {"4", "0100011", "0011101", "1011100"},
    {"5", "0110001", "0111001", "1001110"},
    {"6", "0101111", "0000101", "1010000"},
    {"7", "0111011", "0010001", "1000100"},
    {"8", "0110111", "0001001", "1001000"},
    {"9", "0001011", "0010111", "1110100"},
}};

// The leading digit of an EAN-13 number picks the L/G parity of positions 2 to 7
// (ISO/IEC 15420, Table 7).
constexpr std::array<std::array<int, 8>, 10> ParidadeEAN13{{
    {0, 2, 1, 1, 1, 1, 1, 1},  // LLLLLL
    {1, 2, 1, 1, 2, 1, 2, 2},  // LLGLGG
    {2, 2, 1, 1, 2, 2, 1, 2},  // LLGGLG
    {3, 2, 1, 1, 2, 2, 2, 1},  // LLGGGL
    {4, 2, 1, 2, 1, 1, 2, 2},  // LGLLGG
    {5, 2, 1, 2, 2, 1, 1, 2},  // LGGLLG
    {6, 2, 1, 2, 2, 2, 1, 1},  // LGGGLL
    {7, 2, 1, 2, 1, 2, 1, 2},  // LGLGLG
    {8, 2, 1, 2, 1, 2, 2, 1},  // LGLGGL
    {9, 2, 1, 2, 2, 1, 2, 1},  // LGGLGL
}};

// Code 39 (ISO/IEC 16388, Table 1), wide elements three modules, narrow one.
constexpr std::array<Row39, 44> Tabela39{{
    Row39{"1", "BPPPBPBBBPBPBPPPB"},  // 0
    Row39{"2", "BPBPPPBBBPBPBPPPB"}, Row39{"3", "BPPPBPPPBBBPBPBPB"}, Row39{"4", "BPBPBBBPPPBPBPPPB"},
    Row39{"5", "BPPPBPBBBPPPBPBPB"}, Row39{"6", "BPBPPPBBBPPPBPBPB"}, Row39{"7", "BPBPBBBPBPPPBPPPB"},
    Row39{"8", "BPPPBPBBBPBPPPBPB"}, Row39{"9", "BPBPPPBBBPBPPPBPB"}, Row39{"0", "BPBPBBBPPPBPPPBPB"},
    Row39{"A", "BPPPBPBPBBBPBPPPB"},  // 10
    Row39{"B", "BPBPPPBPBBBPBPPPB"}, Row39{"C", "BPPPBPPPBPBBBPBPB"}, Row39{"D", "BPBPBPPPBBBPBPPPB"},
    Row39{"E", "BPPPBPBPPPBBBPBPB"}, Row39{"F", "BPBPPPBPPPBBBPBPB"}, Row39{"G", "BPBPBPBBBPPPBPPPB"},
    Row39{"H", "BPPPBPBPBBBPPPBPB"}, Row39{"I", "BPBPPPBPBBBPPPBPB"}, Row39{"J", "BPBPBPPPBBBPPPBPB"},
    Row39{"K", "BPPPBPBPBPBBBPPPB"},  // 20
    Row39{"L", "BPBPPPBPBPBBBPPPB"}, Row39{"M", "BPPPBPPPBPBPBBBPB"}, Row39{"N", "BPBPBPPPBPBBBPPPB"},
    Row39{"O", "BPPPBPBPPPBPBBBPB"}, Row39{"P", "BPBPPPBPPPBPBBBPB"}, Row39{"Q", "BPBPBPBPPPBBBPPPB"},
    Row39{"R", "BPPPBPBPBPPPBBBPB"}, Row39{"S", "BPBPPPBPBPPPBBBPB"}, Row39{"T", "BPBPBPPPBPPPBBBPB"},
    Row39{"U", "BPPPBBBPBPBPBPPPB"},  // 30
    Row39{"V", "BPBBBPPPBPBPBPPPB"}, Row39{"W", "BPPPBBBPPPBPBPBPB"}, Row39{"X", "BPBBBPBPPPBPBPPPB"},
    Row39{"Y", "BPPPBBBPBPPPBPBPB"}, Row39{"Z", "BPBBBPPPBPPPBPBPB"}, Row39{"-", "BPBBBPBPBPPPBPPPB"},
    Row39{".", "BPPPBBBPBPBPPPBPB"}, Row39{" ", "BPBBBPPPBPBPPPBPB"}, Row39{"*", "BPBBBPBPPPBPPPBPB"},
    Row39{"$", "BPBBBPBBBPBBBPBPB"},  // 40
    Row39{"/", "BPBBBPBBBPBPBBBPB"}, Row39{"+", "BPBBBPBPBBBPBBBPB"}, Row39{"%", "BPBPBBBPBBBPBBBPB"},
}};

}  // namespace kwx::detail
