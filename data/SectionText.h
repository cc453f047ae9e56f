#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/StageData.h"

// The section text format, read in one place: one word a line, eleven comma-separated fields
// (Korean form, romanization, then the nine languages in language-number order), the lines cut
// into stages of four words in order. Lines past the last whole stage belong to no stage.
namespace ww::section_text {

inline constexpr size_t kWordsPerStage = std::tuple_size_v<decltype(Stage::words)>;
inline constexpr size_t kFields = 11;

// The word field each column fills, in column order, and its name for messages.
inline constexpr std::string WordData::*kWordFields[kFields] = {
    &WordData::korWord,   &WordData::phonics,     &WordData::engWord,     &WordData::jpnWord,
    &WordData::hindiWord, &WordData::persianWord, &WordData::taiwanWord,  &WordData::germenWord,
    &WordData::spainWord, &WordData::franceWord,  &WordData::portugalWord};
inline constexpr const char* kFieldNames[kFields] = {
    "Korean",  "romanization", "English", "Japanese", "Hindi",     "Persian",
    "Chinese", "German",       "Spanish", "French",   "Portuguese"};
inline constexpr size_t kFirstTranslationField = 2;

// Every line, split at each line feed: nothing is dropped, so a closing line feed gives an
// empty last line (the catalogue counts it).
std::vector<std::string> Lines(std::string_view text);
// Whole stages of four lines.
size_t StageCount(std::string_view text);
// The fields of a line, empty ones kept ("a,,b" is three).
std::vector<std::string> Fields(std::string_view line);
// The Korean form: the first field.
std::string KoreanForm(std::string_view line);

// Fills a word from a line: fields in column order, missing ones empty. Returns the number of
// fields the line had.
size_t FillWord(WordData& word, std::string_view line);

// The stages of a section text, numbered from 0, words filled from their lines (no clips).
// `shortLines` gets the index of every line of a stage with fewer than eleven fields.
std::vector<Stage> ReadStages(std::string_view text, std::vector<size_t>* shortLines = nullptr);

}  // namespace ww::section_text
