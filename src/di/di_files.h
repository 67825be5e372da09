// The fixed names of the DI dictionary files, all in the program folder.
#pragma once

namespace sorubex {

inline constexpr char kDiDictionary[] = "ZORVA_DIC.htm";          // mode 1, input order
inline constexpr char kDiCsv[] = "ZORVA_DIC.csv";                 // mode 1, one row per record
inline constexpr char kDiSortedCsv[] = "ZORVA_DICs.csv";          // mode 1, the rows sorted
inline constexpr char kDiSortedDictionary[] = "ZORVA_DICs.htm";   // built from the sorted rows
inline constexpr char kDiRebuiltDictionary[] = "ZORVA_DIC2.htm";  // mode 2 on a chosen CSV

}  // namespace sorubex
