// A written workbook read back before it replaces an old one.
//
// The workbook library writes each part of a workbook into a temporary file
// of its own and does not tell of a write to one that failed: the workbook
// then closes without a word, its parts cut short. So the file is read back
// as a zip archive: the central directory whole, every part inflated to its
// stated size and checksum, every XML part well formed as far as a cut can
// tell (whole tags, elements closed in order, whole entities, one root), and
// each worksheet's rows one after the other up to its last (every row of
// the export holds a value, so a row missing is a part lost).
#pragma once
#include <string>

// "" when the bytes are a whole workbook, else what is wrong with them.
std::string WorkbookProblem(const std::string& bytes);
