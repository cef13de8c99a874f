/*
 * Holds the lesson walker's fixed table mapping each lesson string's name to the moves its words
 * ask for, and finds a step by that name. Moves carry markers that Walker resolves against the
 * running lesson: "@fill" for the lesson's filling station, "@raw" for its raw item type and "*"
 * for any item, while "PlateEntree" also matches any complex item.
 */
#include "LessonSteps.h"

namespace Tolo {
namespace Harness {
namespace LessonWalk {

namespace {

// Shorthand for one move; the default empty list serves the acts that name nothing, such as
// Bubble, Right and FreeBelt. M(Act::Belt, {"EggFried", "Bacon"}) is one move that a belt item of
// either type satisfies, not two moves.
Move M(Act act, std::vector<std::string> what = {}) { return Move{act, std::move(what)}; }

} // namespace

// Each step's words and the clicks they name, in the order the words give them. A step whose
// clicks are all taken but that has not moved on is played again from its first click ("keep
// going until ...").
const std::vector<StepWords>& Steps() {
    // A function-local static, built on the first call and never changed afterwards, so the
    // pointers FindStepWords returns into it stay valid for the rest of the run.
    static const std::vector<StepWords> kSteps = {
        {"TUT_BASICS_TAKE_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_ADD_FOOD", {M(Act::Belt, {"EggFried", "Bacon"})}},
        {"TUT_BASICS_FINISH_PLATE", {M(Act::Belt, {"EggFried", "Bacon"})}},
        {"TUT_BASICS_SERVE", {M(Act::Bubble)}},
        {"TUT_BASICS_WHOLE_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_RIGHT_CLICK", {M(Act::Right)}},
        {"TUT_BASICS_TAKE_AGAIN", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_TO_TABLE", {M(Act::Station, {"workstation"})}},
        {"TUT_BASICS_FROM_TABLE", {M(Act::Held, {"workstation"})}},
        {"TUT_BASICS_TO_BELT", {M(Act::FreeBelt)}},
        {"TUT_BASICS_FROM_BELT", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_BASICS_TO_TRASH", {M(Act::Station, {"trash"})}},

        {"TUT_FILL_TAKE_CUP", {M(Act::Belt, {"LargeDrinkCont"})}},
        {"TUT_FILL_TAKE_BOX", {M(Act::Belt, {"LargeSideCont"})}},
        {"TUT_FILL_CUP_TO_MACHINE", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_BOX_TO_MACHINE", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_SERVE_COLA", {M(Act::Held, {"@fill"}), M(Act::Bubble)}},
        {"TUT_FILL_SERVE_FRIES", {M(Act::Held, {"@fill"}), M(Act::Bubble)}},
        {"TUT_FILL_TWO_COLAS", {M(Act::Belt, {"LargeDrinkCont"}), M(Act::Station, {"@fill"})}},
        {"TUT_FILL_TWO_FRIES", {M(Act::Belt, {"LargeSideCont"}), M(Act::Station, {"@fill"})}},
        {"TUT_FILL_NEXT_CUP", {M(Act::Belt, {"LargeDrinkCont"})}},
        {"TUT_FILL_NEXT_BOX", {M(Act::Belt, {"LargeSideCont"})}},
        {"TUT_FILL_SECOND_CUP", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_SECOND_BOX", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_RIGHT_CLICK_COLA", {M(Act::Right)}},
        {"TUT_FILL_RIGHT_CLICK_FRIES", {M(Act::Right)}},
        {"TUT_FILL_TAKE_COLA", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_TAKE_FRIES", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_PUT_BACK_COLA", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_PUT_BACK_FRIES", {M(Act::Station, {"@fill"})}},
        {"TUT_FILL_LAST_COLA", {M(Act::RightHeld, {"@fill"})}},
        {"TUT_FILL_LAST_FRIES", {M(Act::RightHeld, {"@fill"})}},

        {"TUT_OVEN_RAW", {M(Act::Belt, {"@raw"})}},
        {"TUT_OVEN_IN", {M(Act::Station, {"oven2"})}},
        {"TUT_OVEN_OUT", {M(Act::Held, {"oven2"})}},
        {"TUT_OVEN_PLATE", {M(Act::Belt, {"PlateEntree"})}},
        {"TUT_OVEN_SERVE", {M(Act::Bubble)}},
        {"TUT_OVEN_AGAIN", {M(Act::RightBelt, {"@raw"})}},
        {"TUT_OVEN_SPARE", {M(Act::Held, {"oven2"})}},
        {"TUT_OVEN_TRASH", {M(Act::Station, {"trash"})}},

        {"TUT_TOAST_RAW", {M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_IN", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_SERVE", {M(Act::Held, {"toaster"}), M(Act::Belt, {"PlateEntree"}), M(Act::Bubble)}},
        {"TUT_TOAST_TWO", {M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_BACK", {M(Act::FreeBelt), M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_SLOT", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_BOTH", {M(Act::Belt, {"@raw"}), M(Act::Belt, {"@raw"})}},
        {"TUT_TOAST_TAKE", {M(Act::Station, {"toaster"})}},
        {"TUT_TOAST_DELIVER", {M(Act::Belt, {"PlateEntree"}), M(Act::Station, {"toaster"}), M(Act::Bubble)}},
        // Toast the last one, put both on a plate, serve: the finished one may already have come
        // out of the toaster into the hand when the last one went in.
        {"TUT_TOAST_FINISH",
         {M(Act::Belt, {"@raw"}), M(Act::Station, {"toaster"}), M(Act::Held, {"toaster"}),
          M(Act::Belt, {"PlateEntree"}), M(Act::Held, {"toaster"}), M(Act::Bubble)}},
        {"TUT_TOAST_ALONE", {M(Act::RightBelt, {"@raw"})}},
        {"TUT_TOAST_LAST", {M(Act::Held, {"toaster"}), M(Act::Belt, {"PlateEntree"}), M(Act::Bubble)}},

        {"TUT_RIGHT_TAKE", {M(Act::Belt, {"*"})}},
        {"TUT_RIGHT_DELIVER", {M(Act::Right)}},
        {"TUT_RIGHT_TWO", {M(Act::RightBelt, {"*"})}},

        {"TUT_DRAG_TAKE", {M(Act::Robot)}},
        {"TUT_DRAG_DROP", {M(Act::Bubble)}},
        {"TUT_CLICK_ROBOT", {M(Act::Picture, {"tipmeter", "IMAGE_FRITTOBOT_20_BUTTON"})}},
        {"TUT_CLICK_REST", {M(Act::RightBelt, {"*"})}},

        {"TUT_SAMPLES_TAKE", {M(Act::Station, {"samples"})}},
        {"TUT_SAMPLES_GIVE", {M(Act::Bubble)}},
        {"TUT_SAMPLES_RETURN", {M(Act::Station, {"samples"})}},
        {"TUT_SAMPLES_WHOLE", {M(Act::Station, {"samples"}), M(Act::Bubble)}},
        {"TUT_SAMPLES_PUT_BACK", {M(Act::Right)}},
        {"TUT_SAMPLES_SERVE", {M(Act::RightBelt, {"*"})}},
    };
    return kSteps;
}

// A linear search comparing the whole name, so a caller must strip a variant's "_altN" suffix
// first; with duplicate names the first entry wins.
const StepWords* FindStepWords(const std::string& name) {
    for (const StepWords& words : Steps())
        if (name == words.mName)
            return &words;
    // Reached for any name not in the table, including one still carrying its variant suffix.
    return nullptr;
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
