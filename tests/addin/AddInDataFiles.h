#pragma once

#include <string>

namespace quillora::addintest {

// Writes the files the add-in reads at connection into the current data folder: product.json
// with every service address on `serviceBaseUrl`, and a small catalogue in both languages with
// a language pair whose only domain the catalogue lacks.
void WriteAddInDataFiles(const std::string& serviceBaseUrl);

}  // namespace quillora::addintest
