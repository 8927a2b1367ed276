/*
 * Builds the German info page as blocks of styled runs and flattens the same blocks to plain text,
 * so both forms share one set of words. Small helpers turn literals into runs, makeBody strings
 * them together, and Body keeps the result for the rest of the program. PageText sends those
 * blocks through PlainText, which takes out the soft hyphens that text() put in.
 */
#include "ui/form/pages/info_text.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace info_text {

namespace {

// In the sources below '|' marks where a word may be hyphenated; it becomes a soft hyphen.
constexpr std::string_view SoftHyphen = "\u00ad";

// Only this helper translates '|': a bar passed to variable() or subscript() stays a bar. Going
// byte by byte is enough for UTF-8, because '|' is ASCII and can't occur inside a multi-byte
// character. "Radio|teleskop" becomes "Radio", U+00AD, "teleskop".
Run text(std::string_view source) {
    Run run{{}, RunStyle::Text};
    for (const char c : source) {
        if (c == '|') {
            run.text += SoftHyphen;
        } else {
            run.text += c;
        }
    }
    return run;
}

Run variable(std::string_view name) {
    return {std::string(name), RunStyle::Variable};
}

Run subscript(std::string_view index) {
    return {std::string(index), RunStyle::Subscript};
}

Block paragraph(std::vector<Run> runs) {
    return {BlockKind::Paragraph, std::move(runs)};
}

Block formula(std::vector<Run> runs) {
    return {BlockKind::Formula, std::move(runs)};
}

std::vector<Block> makeBody() {
    return {
        paragraph({text(
            "Dieses Programm stellt eine berühmte Messung von 1985 nach: die Rotation der "
            "Spiral|galaxie NGC3198, gemessen mit dem Westerbork-Synthese-Radio|teleskop (WSRT) in "
            "den Nieder|landen. Seine vierzehn frei stehenden 25-m-Antennen wirken zusammen wie "
            "ein großes Teleskop (Radio|interfero|metrie).")}),
        paragraph({text("Gemessen wurde die 21-cm-Strahlung des neutralen Wasser|stoffs "
                        "(Ruhe|frequenz "),
                   variable("f"), subscript("0"),
                   text("\u00a0=\u00a01420,406\u00a0MHz). Bewegt sich das Gas mit der "
                        "Geschwin|digkeit "),
                   variable("v"), text(" auf uns zu oder von uns weg, empfangen wir sie um \u0394"),
                   variable("f"), text("\u00a0=\u00a0"), variable("f"), text("\u00a0\u2212\u00a0"),
                   variable("f"), subscript("0"),
                   text(" verschoben (Doppler-Effekt). Mit der Licht|geschwin|digkeit "),
                   variable("c"), text("\u00a0=\u00a0300\u00a0000\u00a0km/s gilt:")}),
        formula({variable("v"), text(" = "), variable("c"), text(" \u00b7 \u0394"), variable("f"),
                 text(" / "), variable("f"), subscript("0")}),
        paragraph({text("Der Wasserstoff ist in der Scheibe reichlich vorhanden und reicht weit "
                        "über ihren sichtbaren Teil hinaus, bis zur gestri|chelten Linie. So ließ "
                        "sich auch die Rotation des unsicht|baren Teils messen.")}),
        paragraph({text(
            "Das Teleskop erfasste einen Himmels|fleck von 30\u00a0Bogen|sekunden Breite "
            "(Halbwerts|breite). Enger als eine viertel Bogen|minute lohnen sich Mess|punkte daher "
            "nicht. So eng liegen sie im Zentrum, weiter außen eine halbe Bogen|minute "
            "auseinander.")}),
        paragraph({text(
            "NGC3198 ist für diese Messung günstig geneigt: Ihre Scheibe ist um etwa 70° gegen die "
            "Himmels|ebene gekippt, wir sehen sie also sehr flach, fast von der Kante. Die Skizze "
            "zeigt die Scheibe von der Seite: Ihre Dreh|achse bildet mit der Sicht|linie, die zu "
            "uns führt, einen Winkel von 70°.")}),
        {BlockKind::Figure,
         {text("Skizze: die Scheibe der Galaxie, von der Seite gesehen. Ihre Drehachse und die "
               "Sichtlinie zu uns schließen einen Winkel von 70° ein.")}},
        paragraph({text("Das Programm simuliert, wo die Wasserstoff|linie im Frequenz|spektrum "
                        "liegt. Aus ihrer Frequenz "),
                   variable("f"), text(" liefert die Doppler-Formel die Geschwin|digkeit "),
                   variable("v"), subscript("Doppler"),
                   text(" des Gases entlang der Sicht|linie. Sie ist nur der Teil der "
                        "Rotations|geschwin|digkeit, der zu uns hin oder von uns weg zeigt. Teilt "
                        "man sie durch sin(70°), erhält man die wahre Geschwin|digkeit:")}),
        formula({variable("v"), subscript("real"), text(" = "), variable("v"), subscript("Doppler"),
                 text(" / sin(70°)")}),
    };
}

// U+2080..U+2089 in UTF-8.
std::string subscriptDigit(char digit) {
    // The last of the three bytes E2 82 80 carries the digit: '2' turns 80 into 82, and '9' gives
    // 89, so nothing carries into the byte before. Holds only for '0' to '9', which PlainText
    // checks with allDigits first.
    std::string s = "\u2080";
    s.back() = static_cast<char>(s.back() + (digit - '0'));
    return s;
}

bool allDigits(std::string_view s) {
    // Without this the loop would accept an empty string; PlainText then takes its underscore
    // branch.
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Heading() {
    return "Wie wird die Rotationsgeschwindigkeit einer Galaxie bestimmt?";
}

const std::vector<Block>& Body() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Block> body = makeBody();
    return body;
}

const DiagramLabels& Diagram() {
    // The angle is typed again in the body's paragraphs, the figure's description and the sin(70°)
    // formula; change them together.
    static const DiagramLabels labels{"Sichtlinie", "Drehachse", "70°"};
    return labels;
}

std::string PlainText(const std::vector<Run>& runs) {
    std::string out;
    for (const Run& run : runs) {
        if (run.style == RunStyle::Subscript) {
            // One character that is no digit sends the whole index to the other branch: "0" after
            // "f" gives "f₀", while "2a" would give "_2a".
            if (allDigits(run.text)) {
                for (const char c : run.text) {
                    out += subscriptDigit(c);
                }
            } else {
                out += '_';
                out += run.text;
            }
            continue;
        }
        // A view into the run's own text: cutting its front off leaves the run unchanged.
        std::string_view rest = run.text;
        // Searches for the whole two-byte sequence C2 AD, since either byte alone also occurs in
        // other characters; the no-break space, C2 A0, stays in the output.
        for (std::size_t at = rest.find(SoftHyphen); at != std::string_view::npos;
             at = rest.find(SoftHyphen)) {
            out += rest.substr(0, at);
            rest.remove_prefix(at + SoftHyphen.size());
        }
        // What follows the last soft hyphen, or the whole run if it has none.
        out += rest;
    }
    return out;
}

std::string PageText() {
    std::string page = Heading();
    // The kind of a block isn't looked at, so a figure is read out through its description like
    // any paragraph.
    for (const Block& block : Body()) {
        page += "\n\n";
        page += PlainText(block.runs);
    }
    page += '\n';
    return page;
}

} // namespace info_text
