/*
 * Words the announcement of a roll and sends it to the status line. speakDice asks diceSentence
 * for the text and stops when it is empty, which is how the settings and the player's own switch
 * silence a roll. Both read the side to move from gGame, and the sentence also draws on gDice and
 * gPlayers, so these must be up to date before the call.
 */
#include "speech/SpeakDice.h"

#include "model/GameState.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "speech/SpeechCode.h"

namespace {

// The first 63 characters, however many bytes an accented one takes.
std::string cutToCharacters(const std::string& text, std::size_t limit)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the cut falls
        // before a whole character. An é is C3 A9: C3 counts as one, A9 & C0 gives 80 and is
        // passed over.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == limit) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

} // namespace

std::string diceSentence()
{
    if (gSoundSpeech.speech == kFalse || gSoundSpeech.speakDice == kFalse) return {};
    const int side = gGame.sideToMove == 1 ? 1 : 0;
    const PlayerRec& p = gPlayers[side];
    if (p.speakRolls == kFalse) return {};
    const std::string first = platform::numToString(gDice[0].value);
    const std::string second = platform::numToString(gDice[1].value);
    const bool shortForm = p.shortDiceMessage != kFalse;
    const bool opening = gGame.openingRollPending != kFalse;
    const bool doubles = gDice[0].value == gDice[1].value;
    const std::string name = p.name.str();
    std::string sentence;
    if (p.kind == players::_human) {
        // Doubles are tested first, so they win over the opening wording; the short form gives way
        // to the opening one.
        if (doubles) sentence = shortForm ? "Double" + second + "s" : "You rolled double" + second + "s";
        else if (shortForm && !opening) sentence = first + " and" + second;
        else if (opening)
            // During the opening roll each side's die is its own: the winner's comes first.
            sentence = "You won the first roll with a" + platform::numToString(gDice[side].value) + ", " +
                       gPlayers[1 - side].name.str() + " had a" + platform::numToString(gDice[1 - side].value);
        else sentence = "You rolled a" + first + " and a" + second;
    } else if (p.kind == players::_computer) {
        if (doubles) sentence = shortForm ? "Double" + second + "s" : name + " rolled double" + second + "s";
        else if (shortForm && !opening) sentence = first + " and" + second;
        else if (opening) sentence = name + " won the first roll with a" + second + ", you have a" + first;
        else sentence = name + " rolled a" + first + " and a" + second;
    }
    return cutToCharacters(sentence, 63);
}

int speakDice()
{
    const std::string sentence = diceSentence();
    if (sentence.empty()) return 0;
    // Set before the message goes out, because speakString reads the flag once it has handed over
    // a text.
    if (gPlayers[gGame.sideToMove == 1 ? 1 : 0].kind == players::_computer) gWaitForSpeech = kTrue;
    showStatusMessage(sentence, true);
    return 0;
}
