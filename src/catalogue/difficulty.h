#pragma once
// The word a delivery's difficulty factor is shown as.
#include <string>

// 1 "Easy", 1.1 "Average", 1.3 "Difficult". A factor in between takes the
// nearer word and one halfway takes the harder, so the races' 1.2 reads
// "Difficult".
std::string convert_difficulty(double difficulty);
