/*
 * Scores and words the recorded checks of student velocities, and carries the attempts after the
 * first through a text field. FurtherAttemptsText writes that field and ReadFurtherAttempts parses
 * it, both from the same constants. The reader does not take a verdict from the text: it judges
 * the value afresh and requires the written word to agree. The functions keep no state of their
 * own; the records belong to the caller.
 */
#include "model/velocity_checks.h"

#include "model/number_format.h"

#include <cctype>
#include <ctime>

namespace model {

namespace {

// Writer and reader share these, so changing one also makes fields written before unreadable.
constexpr std::string_view AttemptSeparator = "; ";
constexpr std::string_view AttemptName = ". Versuch";
constexpr std::string_view AttemptWord = ". Versuch: ";
constexpr std::string_view MassModelNote = ", Massenmodell offen";

bool Digits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

} // namespace

std::string CheckTimeText(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts);
    return text;
}

// The length is tested first, which keeps the fixed indexes and substr offsets below inside the
// text.
bool IsCheckTimeText(std::string_view text) {
    // "YYYY-MM-DD HH:MM UTC"
    return text.size() == 20 && Digits(text.substr(0, 4)) && text[4] == '-' &&
           Digits(text.substr(5, 2)) && text[7] == '-' && Digits(text.substr(8, 2)) &&
           text[10] == ' ' && Digits(text.substr(11, 2)) && text[13] == ':' &&
           Digits(text.substr(14, 2)) && text.substr(16) == " UTC";
}

FirstAttemptScore ScoreOf(const std::vector<PositionChecks>& checks) {
    FirstAttemptScore score;
    for (const PositionChecks& position : checks) {
        if (position.Attempts.empty())
            continue;
        ++score.Checked;
        if (position.Attempts.front().Verdict == VelocityVerdict::Within)
            ++score.Right;
    }
    return score;
}

std::string CheckSummaryText(const PositionChecks& checks, std::optional<double> currentKms) {
    if (checks.Attempts.empty())
        return {};
    std::size_t attempt = checks.Attempts.size();
    // Starts from the last verdict: after two attempts ending in TooLarge this gives "zu groß (2.
    // Versuch)". If another value stands now, the text becomes "ungeprüft (3. Versuch)".
    std::string text(VerdictWord(checks.Attempts.back().Verdict));
    // A value typed since the last check is the next attempt once it is checked.
    if (currentKms && *currentKms != checks.Attempts.back().ValueKms) {
        text = "ungeprüft";
        ++attempt;
    }
    if (attempt > 1)
        text += " (" + std::to_string(attempt) + std::string(AttemptName) + ")";
    return text;
}

std::string FurtherAttemptsText(const PositionChecks& checks, std::string_view decimalSeparator) {
    std::string text;
    // Index 0, the first attempt, is left out; index 1 is written as "2. Versuch", hence i + 1
    // below.
    for (std::size_t i = 1; i < checks.Attempts.size(); ++i) {
        const CheckAttempt& attempt = checks.Attempts[i];
        if (i > 1)
            text += AttemptSeparator;
        text += std::to_string(i + 1) + std::string(AttemptWord) +
                FormatPlain(attempt.ValueKms, decimalSeparator) + " " +
                std::string(VerdictWord(attempt.Verdict));
        if (attempt.MassModelSeen)
            text += MassModelNote;
    }
    return text;
}

// Attempts are appended as they are read, so after an error the vector still holds the items
// before the faulty one.
std::string ReadFurtherAttempts(std::string_view text, double programKms,
                                std::vector<CheckAttempt>& attempts) {
    std::size_t number = 2;
    while (!text.empty()) {
        const std::size_t end = text.find(AttemptSeparator);
        std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view()
                                             : text.substr(end + AttemptSeparator.size());
        const std::string quoted = "„" + std::string(item) + "“";
        // The numbers must run 2, 3, 4 without a gap, so a missing or reordered attempt is
        // refused.
        const std::string lead = std::to_string(number) + std::string(AttemptWord);
        if (item.substr(0, lead.size()) != lead)
            return quoted + " ist nicht der " + std::to_string(number) + ". Versuch.";
        item.remove_prefix(lead.size());
        CheckAttempt attempt;
        // The note comes off before the verdict is compared, because everything after the value
        // must equal the verdict word exactly.
        if (item.size() >= MassModelNote.size() &&
            item.substr(item.size() - MassModelNote.size()) == MassModelNote) {
            attempt.MassModelSeen = true;
            item.remove_suffix(MassModelNote.size());
        }
        // Only the first space splits, since a verdict such as "zu klein" holds a space itself.
        const std::size_t space = item.find(' ');
        if (space == std::string_view::npos)
            return quoted + " nennt keinen Wert mit Prüfung.";
        // The "." only shapes the message, which is dropped here in favour of a shorter one.
        const StudentVelocityEntry value = ReadStudentVelocity(item.substr(0, space), ".");
        if (!value.VelocityKms)
            return quoted + " nennt keine Geschwindigkeit.";
        attempt.ValueKms = *value.VelocityKms;
        attempt.Verdict = CheckStudentVelocity(attempt.ValueKms, programKms);
        if (item.substr(space + 1) != VerdictWord(attempt.Verdict))
            return "Die Prüfung in " + quoted + " passt nicht zu ihrem Wert.";
        attempts.push_back(attempt);
        ++number;
    }
    return {};
}

bool VerdictWordMatches(std::string_view word, VelocityVerdict verdict) {
    if (word == VerdictWord(verdict))
        return true;
    // The older word does not tell the direction, so it fits both; Within and WrongSign match only
    // their own words.
    return word == "daneben" &&
           (verdict == VelocityVerdict::TooLarge || verdict == VelocityVerdict::TooSmall);
}

} // namespace model
