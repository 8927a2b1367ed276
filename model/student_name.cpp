#include "model/student_name.h"

#include "model/utf8_text.h"

#include <array>

namespace model {

namespace {

// The line and paragraph separators break a line as a line break does.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2028 ||
           c == 0x2029;
}

// Format characters that show nothing and only make two equal-looking names differ: the soft
// hyphen, the zero-width space, the word joiner and invisible operators, the byte-order mark. The
// zero-width (non-)joiners U+200C and U+200D stay: some scripts need them to write a name right.
bool isHiddenFormat(char32_t c) {
    return c == 0xAD || c == 0x200B || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// A spreadsheet reads a cell that starts with one of these as a formula.
bool startsFormula(char32_t c) {
    return c == '=' || c == '+' || c == '-' || c == '@';
}

bool asciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The Latin-1 letters (U+00C0 to U+00FF) as they are spelt where only ASCII is safe: German
// umlauts and ß as Germans spell them out, other accented letters without their accent; × and ÷
// are no letters.
constexpr std::array<std::string_view, 64> Latin1Spelt = {
    "A", "A", "A", "A", "Ae", "A", "AE", "C", "E", "E", "E", "E", "I",  "I", "I",  "I",
    "D", "N", "O", "O", "O",  "O", "Oe", "",  "O", "U", "U", "U", "Ue", "Y", "Th", "ss",
    "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",
    "d", "n", "o", "o", "o",  "o", "oe", "",  "o", "u", "u", "u", "ue", "y", "th", "y",
};

} // namespace

std::string StudentNameFromTyped(std::string_view typed) {
    std::string name;
    std::size_t characters = 0;
    bool spaceDue = false;
    std::size_t at = 0;
    while (at < typed.size() && characters < LongestStudentName) {
        const std::size_t start = at;
        char32_t c = 0;
        if (!NextCodePoint(typed, at, c))
            continue;
        if (isSpace(c)) {
            spaceDue = !name.empty();
            continue;
        }
        if (IsInvisibleCharacter(c) || isHiddenFormat(c) || (name.empty() && startsFormula(c)))
            continue;
        if (spaceDue) {
            if (characters + 2 > LongestStudentName)
                break;
            name += ' ';
            ++characters;
            spaceDue = false;
        }
        name.append(typed.substr(start, at - start));
        ++characters;
    }
    return name;
}

bool IsStudentName(std::string_view name) {
    return StudentNameFromTyped(name) == name;
}

std::string StudentNameInFileName(std::string_view name) {
    std::string part;
    bool dashDue = false;
    std::size_t at = 0;
    while (at < name.size() && part.size() < LongestStudentName) {
        char32_t c = 0;
        if (!NextCodePoint(name, at, c))
            continue;
        std::string_view spelt;
        std::string ascii;
        if (asciiLetterOrDigit(c)) {
            ascii = std::string(1, static_cast<char>(c));
            spelt = ascii;
        }
        if (c >= 0xC0 && c <= 0xFF)
            spelt = Latin1Spelt.at(c - 0xC0);
        if (spelt.empty()) {
            dashDue = !part.empty();
            continue;
        }
        if (dashDue)
            part += '-';
        dashDue = false;
        part += spelt;
    }
    return part;
}

std::string SuggestedFileName(std::string_view stem, std::string_view studentName,
                              std::string_view extension) {
    std::string name(stem);
    const std::string student = StudentNameInFileName(studentName);
    if (!student.empty())
        name += "-" + student;
    return name + "." + std::string(extension);
}

} // namespace model
