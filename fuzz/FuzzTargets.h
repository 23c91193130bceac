// The fuzz entry points: one for each reader of outside input. Each takes any bytes and must
// neither crash, hang nor trip a sanitizer. The libFuzzer programs of fuzz/ call them, and the
// test suite replays the committed corpus and the inputs that once failed through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korva::fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name; // also the folder of its inputs under fuzz/corpus/ and fuzz/crashes/
    Entry entry;
};

// A database file made by the program, damaged by the input, opened and closed.
void openDamagedDatabase(const uint8_t* data, size_t size);
// The input as the content of a head, forms, folder or record element, or as a packed record.
void readElement(const uint8_t* data, size_t size);
// The input as formula text: checked, compiled and computed.
void computeFormulaText(const uint8_t* data, size_t size);
// The input as a packed compiled formula, as record values and settings store it.
void computePackedFormula(const uint8_t* data, size_t size);
// The input as a script, run with a step limit.
void runScript(const uint8_t* data, size_t size);
// The input as rich text read into a document.
void readRichText(const uint8_t* data, size_t size);
// The input as the text form of a rule set, read, written and read again.
void readRuleSet(const uint8_t* data, size_t size);
// The input as a parameter string, read, changed and split.
void useParameterString(const uint8_t* data, size_t size);
// The input as a CSV file opened as a data source, with "," and with ";" between fields.
void readCsvFile(const uint8_t* data, size_t size);
// The input as the parts of an .xlsx file, split at zero bytes: the sheet, the shared texts and
// the styles; the entry point packs them with a workbook of that one sheet.
void readXlsxFile(const uint8_t* data, size_t size);
// The input as the content of an .ods file.
void readOdsFile(const uint8_t* data, size_t size);
// The input as the main part of a .docx document, read as plain text.
void readDocxBody(const uint8_t* data, size_t size);
// The input as an ".eml" mail file and as an ".mbox" mailbox.
void readMailFiles(const uint8_t* data, size_t size);
// The input as parser boundaries and a web page, parsed into fields.
void parseWebPage(const uint8_t* data, size_t size);
// The input as a message a logged-in client sends to the sharing server.
void handleServerMessage(const uint8_t* data, size_t size);
// The input as a text formula, expanded with and without test mode and output settings.
void expandTextFormula(const uint8_t* data, size_t size);
// The input as a table style: its columns, the grid it makes and its colour rules.
void readTableStyle(const uint8_t* data, size_t size);
// The input as a chart's settings, computed (without records) and drawn.
void readChartSettings(const uint8_t* data, size_t size);
// The input as a report area, its options and elements one a line, designed, measured and drawn.
void drawReportArea(const uint8_t* data, size_t size);
// The input as a packed toolbar, read, packed, read again and laid out.
void readToolbar(const uint8_t* data, size_t size);
// The input as a relation grid's table style and the relation list it draws in a report.
void drawRelationList(const uint8_t* data, size_t size);

const std::vector<Target>& targets();

// The program state every entry point needs, made once: an application object (when no test
// main made one), texts, options and the formula catalogue; modal windows that show are closed.
void prepareProgram();

} // namespace korva::fuzz
