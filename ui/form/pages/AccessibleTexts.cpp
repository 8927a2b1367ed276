/*
 * Turns readings and log changes into complete German sentences for a screen reader. The functions
 * hold no state: numbers arrive already formatted, while the raw quantities serve only to choose
 * the wording, such as the side of the centre or above and below the rest frequency. The
 * announcements about single rows and the log's size are put together from PositionText and
 * LogSizeText, so a change to either of those shows in several sentences.
 */
#include "ui/form/pages/AccessibleTexts.h"

#include "model/rotation_table.h"

namespace spoken {

namespace {

// A reading without its sign: the words say on which side it lies.
std::string magnitude(const std::string& text) {
    // Only a leading ASCII minus is dropped, so "-4.5" becomes "4.5". The empty test comes first
    // because front() needs at least one character.
    return !text.empty() && text.front() == '-' ? text.substr(1) : text;
}

} // namespace

std::string PositionText(int position) {
    return "Position " + std::to_string(position) + " von " + std::to_string(model::LastPosition);
}

std::string BeamDescription(const model::ObservedQuantities& quantities,
                            const model::ObservedTexts& texts) {
    if (quantities.AngleArcmin == 0.0)
        return "Der Teleskopstrahl zeigt auf das Galaxienzentrum.";
    // The side comes from the number's sign, not from the text: an angle of -4.5 is read as 4.5
    // "rechts". Exactly zero has been answered above, as it lies on neither side.
    const char* side = quantities.AngleArcmin > 0.0 ? "links" : "rechts";
    return "Der Teleskopstrahl zeigt " + magnitude(texts.Angle) + " Bogenminuten " + side +
           " vom Galaxienzentrum auf die große Achse der Galaxie.";
}

std::string SpectrumDescription(const model::ObservedQuantities& quantities,
                                const model::ObservedTexts& texts,
                                const std::string& decimalSeparator) {
    // The digits are fixed and only the separator varies: "," gives "1420,406 MHz".
    const std::string rest = "der Ruhefrequenz von 1420" + decimalSeparator + "406 MHz";
    // Decided by the velocity's sign instead of by comparing frequencies: a positive velocity
    // belongs to a line above the rest frequency, as on the task sheet.
    const std::string where = quantities.VelocityKms > 0.0   ? "über " + rest
                              : quantities.VelocityKms < 0.0 ? "unter " + rest
                                                             : "genau bei " + rest;
    return "Die Wasserstofflinie ragt bei " + texts.Frequency + " MHz aus dem Rauschen, " + where +
           ".";
}

std::string StepAnnouncement(int position, const model::ObservedTexts& texts, bool velocityShown) {
    // The angle keeps its sign here, since no word in this sentence names the side.
    const std::string readings = PositionText(position) + ": Blickwinkel " + texts.Angle +
                                 " Bogenminuten, Entfernung " + texts.Distance + " kpc, Frequenz " +
                                 texts.Frequency + " MHz";
    return velocityShown ? readings + ", Rotationsgeschwindigkeit " + texts.Velocity + " km/s."
                         : readings + ".";
}

std::string LogSizeText(std::size_t rows) {
    // Zero gets its own sentence, one takes the singular, and larger counts take the plural.
    if (rows == 0)
        return "Das Protokoll ist leer.";
    return std::to_string(rows) + (rows == 1 ? " Messwert" : " Messwerte") + " im Protokoll.";
}

// Expects the count after the deletion: with one row remaining, the sentence ends in "1 Messwert
// im Protokoll."
std::string RowDeletedAnnouncement(int position, std::size_t rowsLeft) {
    return "Messwert bei " + PositionText(position) + " gelöscht. " + LogSizeText(rowsLeft);
}

std::string LogClearedAnnouncement() {
    return "Alle Messwerte gelöscht. Rückgängig holt sie zurück.";
}

// Expects the count with the restored rows already included.
std::string DeletionUndoneAnnouncement(std::size_t rows) {
    return "Löschen rückgängig gemacht. " + LogSizeText(rows);
}

std::string OwnVelocityStoredAnnouncement(int position, const std::string& velocityText) {
    // An empty text means there is no value to read out, so the deletion is announced instead.
    if (velocityText.empty())
        return "Eigener Wert bei " + PositionText(position) + " gelöscht.";
    return "Eigener Wert " + velocityText + " km/s bei " + PositionText(position) + " gespeichert.";
}

// The texts are inserted unchanged, so the caller has to format them with the decimal separator in
// force.
std::string BestFitAnnouncement(const std::string& massToLight, const std::string& coreRadius,
                                const std::string& asymptoticSpeed, const std::string& chiSquared) {
    return "Beste Anpassung: Masse-Leuchtkraft-Verhältnis " + massToLight + ", Kernradius " +
           coreRadius + ", asymptotische Geschwindigkeit " + asymptoticSpeed + ", Chi-Quadrat " +
           "pro Punkt " + chiSquared + ".";
}

} // namespace spoken
