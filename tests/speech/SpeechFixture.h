// Speech tests: the shipped phrase sets and row names, a recognizer and a synthesizer that only record
// what they are told, the board hooks answered from a set of offered buttons, and the status line, posted
// events and game actions written down as they happen.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Settings.h"
#include "platform/core/PrivateEvents.h"
#include "speech/PhraseSets.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpeechReset.h"
#include "speech/SpokenCommands.h"
#include "speech/SpokenMoves.h"
#include "speech/WhatCanISay.h"
#include "tests/model/MoveLegalityFixture.h"

namespace speechtest {

// Takes the place of the recognizer through the table of calls. Tests set the status and
// availability fields to choose the answers, and read the other fields to see what was asked for.
// The installed calls hold a pointer to this object, so it must stay in place for as long as they
// can be called.
struct FakeRecognizer {
    struct Model {
        std::string name;
        // phrases and weights run in parallel: weights[n] belongs to phrases[n], since addPhrase
        // appends to both.
        std::vector<std::string> phrases;
        std::vector<double> weights;
        double rejection = 0;
    };
    std::map<int, Model> models;
    // Ids start at 1, which keeps 0 free to mean no model.
    int nextModel = 1;
    int inForce = 0;
    bool open = false;
    bool listening = false;
    // Non-zero makes startListening fail with this value.
    int startStatus = 0;
    // Returned by releaseModel, which removes the model whatever the value is.
    int releaseStatus = 0;
    bool available = true;
    // Whether the recognizer is on the machine when it is not available: then only a microphone is missing.
    bool installed = false;
    std::function<void(std::string_view)> handler;

    void install()
    {
        speech::RecognizerCalls& c = speech::recognizerCalls();
        c.available = [this] { return available; };
        c.installed = [this] { return installed; };
        c.open = [this] {
            open = true;
            return 0;
        };
        c.isOpen = [this] { return open; };
        // Closing also ends the listening but leaves the models alone; they go only when they are
        // released.
        c.close = [this] {
            open = false;
            listening = false;
        };
        c.newModel = [this](std::string_view name, speech::ModelRef& model) {
            model = nextModel++;
            // The map entry comes into being here, under the id just handed out.
            models[model].name = std::string(name);
            return 0;
        };
        c.addPhrase = [this](speech::ModelRef model, std::string_view phrase, double weight) {
            models[model].phrases.emplace_back(phrase);
            models[model].weights.push_back(weight);
            return 0;
        };
        c.setRejection = [this](speech::ModelRef model, double rejection) {
            models[model].rejection = rejection;
            return 0;
        };
        c.releaseModel = [this](speech::ModelRef model) {
            models.erase(model);
            return releaseStatus;
        };
        c.setModel = [this](speech::ModelRef model) {
            inForce = model;
            return 0;
        };
        c.startListening = [this] {
            // The refusal is tested first, so a failed start leaves listening as it was.
            if (startStatus != 0) return startStatus;
            listening = true;
            return 0;
        };
        c.stopListening = [this] {
            listening = false;
            return 0;
        };
        // The handler is kept so that a test can deliver an utterance by calling it.
        c.setResultHandler = [this](std::function<void(std::string_view)> h) { handler = std::move(h); };
    }

    // Takes a slot, not a model id. For an id that is not in the map an empty model is created, so
    // the comparison fails on an empty list instead of crashing. The reference lasts until that
    // model is released.
    const std::vector<std::string>& phrasesOf(int slot) { return models[gLanguageModels[slot]].phrases; }
};

// Equality compares the text and the spoken flag together, so a line shown silently does not match
// one that is spoken.
struct Status {
    std::string text;
    bool spoken;
    friend bool operator==(const Status&, const Status&) = default;
};

// Adds speech to the legal-move board. The hooks write into the members below, so a test can set a
// member at any time and the next call sees it.
struct SpeechBoard : legaltest::Board {
    FakeRecognizer recognizer;
    std::vector<Status> statusLines;
    std::vector<std::string> actions;
    // Ids of the buttons on offer; a button counts as shown exactly when its id is in here.
    std::set<int> buttons;
    // The dialog hooks read and write these two numbers in place of real window state.
    int activeWindow = speech::_boardWindow;
    int previousWindow = speech::_boardWindow;

    void SetUp() override
    {
        // The base set-up comes first, then the tables and phrase sets. The recording calls and
        // hooks are put in last so that they are the ones left in force.
        Board::SetUp();
        initConstantTables();
        loadMessagesAndDefaultNames();
        loadPhraseSets();
        installSpeechServices();
        // Comes after installSpeechServices so that the recorder has the last word on the
        // recognizer calls.
        recognizer.install();
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            statusLines.push_back({std::string(text), speak});
        };
        services::hooks().questionDialog = [this](std::string_view text, int kind) {
            actions.push_back("question " + std::to_string(kind) + " " + std::string(text));
        };
        speech::Hooks& h = speech::hooks();
        h.activeDialog = [this] { return activeWindow; };
        h.setActiveDialog = [this](int w) { activeWindow = w; };
        h.previousDialog = [this] { return previousWindow; };
        h.setPreviousDialog = [this](int w) { previousWindow = w; };
        h.closeActiveDialog = [this] {
            // The window is noted before activeWindow changes; the other order would record the
            // window returned to instead of the one closed.
            actions.push_back("close " + std::to_string(activeWindow));
            activeWindow = previousWindow;
        };
        h.isButtonShown = [this](int id) { return buttons.count(id) > 0; };
        // Makes a hook that only writes down its name. The pointer is captured, not the text, so
        // it must be given string literals, which live as long as the program.
        auto note = [this](const char* what) { return [this, what] { actions.emplace_back(what); }; };
        h.handleRollButton = note("roll");
        h.madeGoodMove = note("done");
        h.takeBackMove = [this](int slot) { actions.push_back("take back move " + std::to_string(slot)); };
        h.undoRoll = note("undo roll");
        h.displaySuggestionsDialog = note("suggestions");
        h.handlePassCubeButton = note("pass cube");
        h.takeBackCube = note("take back cube");
        h.concedeGame = note("concede");
        h.showPipCount = note("pip count");
        h.showRollsLeft = note("rolls left");
        h.showStatusReport = note("status");
        h.showCubeAdvice = [this](int kind) { actions.push_back("cube advice " + std::to_string(kind)); };
        h.toggleInfoDrawer = note("drawer");
        h.instantReplay = note("instant replay");
        h.takeBackTurn = [this](int quiet) { actions.push_back("take back turn " + std::to_string(quiet)); };
        h.playRankedMove = [this](int k) {
            actions.push_back("play ranked " + std::to_string(k));
            // Read at the time of the call, so a test can clear rankedMoveExists to act out a rank
            // that has no move.
            return rankedMoveExists;
        };
        // Unlike its neighbours this one really moves the man. The hook gets the destination
        // first, while putDown wants the origin first.
        h.completePieceMove = [](int to, int from, const BoardRect&, int man, int) { putDown(from, to, man); };
        h.checkEndOfMove = [this](int flag) { actions.push_back("end of move " + std::to_string(flag)); };
    }

    bool rankedMoveExists = true;

    // Empties the event queue while listing it, so a second call returns only what was posted in
    // between.
    std::vector<int> posted()
    {
        std::vector<int> kinds;
        platform::PrivateEvent e;
        while (platform::privateEvents().take(e)) kinds.push_back(e.kind);
        return kinds;
    }

    // Two humans, the second to move: the board is turned for it, so it plays from 25 toward 1 into tray 26
    // and the first human's bar is 0.
    static void turnBoardForSecondHuman()
    {
        gPlayers[0].kind = 0;
        gPlayers[1].kind = 0;
        gPlayers[0].direction = 1;
        gPlayers[1].direction = 0;
        gGame.twoHumans = kTrue;
        gGame.flipBoardForTwoHumans = kTrue;
        gGame.sideToMove = 1;
    }

    // The phrase a user says for a command of a set, as the shipped file gives it.
    static std::string phraseFor(int set, std::string_view command)
    {
        // Goes through the entries up to the maximum, not just to the set's count, and returns the
        // first match.
        for (int n = 1; n <= phrase::_maxEntries; ++n)
            if (gPhraseSets[set].entries[n].command == command) return gPhraseSets[set].entries[n].phrase.str();
        // An unknown command marks the test as failed but lets it run on with an empty phrase.
        ADD_FAILURE() << "no command " << command << " in set " << set;
        return {};
    }
};

// The board listening for spoken commands with the feedback window open: side 0 a human, side 1 the
// computer.
struct ListeningBoard : SpeechBoard {
    void SetUp() override
    {
        // Must come first, since it prepares the records that the lines below change. The
        // recognizer itself is not opened here; only the setting and the window are made ready.
        SpeechBoard::SetUp();
        gSoundSpeech.speechRecognition = kTrue;
        openSpeechFeedbackWindow();
        gPlayers[0].kind = 0;
        gPlayers[1].kind = 1;
    }
};

} // namespace speechtest
