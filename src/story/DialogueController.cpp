/*
 * Drives the level's objective texts, instruction panel, completion banner and reward pop-ups from
 * the mission record of the current level. Start loads the records and resets two 1-based static
 * counters. AssignNextObjective shows the line the objective counter points to;
 * OnObjectiveComplete raises that counter and leaves the next line to the waitObjective coroutine.
 * Instructions move on separately through OnNextInstruction, and their counter also decides
 * whether a tap shows an objective.
 */
#include "story/DialogueController.h"

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Reflection.h"
#include "platform/store/Saturating.h"
#include "platform/ui/Widgets.h"
#include "progress/MissionRecords.h"
#include "progress/PrefKeys.h"

namespace gz {
namespace {
namespace engine = platform::engine;
using engine::PlayerPrefs;

using platform::ui::Show;

// Switches the text component itself rather than its object; an unset reference is skipped.
void Enable(const engine::Ref<platform::ui::Text>& text, bool value) {
  if (platform::ui::Text* t = text.Get()) t->SetEnabled(value);
}

using platform::ui::SetText;

void SetBool(const engine::Ref<platform::media::Animator>& animator, std::string_view name, bool value) {
  if (platform::media::Animator* a = animator.Get()) a->SetBool(name, value);
}

// Reads the stored total, adds and writes it back; the saturating sum stays at the integer limit
// instead of overflowing.
void AddXp(int points) {
  PlayerPrefs::SetInt(keys::kXpPoints,
                      platform::store::SaturatingAdd(PlayerPrefs::GetInt(keys::kXpPoints), points));
}

// Line `number` (1-based) of a list. Past the end the last line stays: a level whose objects raise
// more completions than its record has lines keeps its last objective instead of reading past it.
const std::string* Line(const std::vector<std::string>& lines, int number) {
  // With three lines, number 2 gives index 1, while number 5 is cut to 3 and gives index 2. An
  // empty list has no last line to fall back on, so it yields null.
  if (lines.empty() || number < 1) return nullptr;
  return &lines[std::min(static_cast<std::size_t>(number), lines.size()) - 1];
}
}  // namespace

void DialogueController::Start() {
  // Must come before LoadFile, which returns at once while this flag is 1; a stored 1 from an
  // earlier level would otherwise leave missions unfilled.
  PlayerPrefs::SetInt(keys::kFirstMission, 0);
  objectiveNumber = 1;
  instructionNumber = 1;
  // Replaces whatever the bound field held with the source found on this object, so PlayOnce
  // depends on that one.
  audioSource = GetComponent<platform::media::AudioSource>();
  LoadFile();
  // Needed before Record(), which picks the record by levelNumber.
  levelNumber = PlayerPrefs::GetInt(keys::kLevelCount);
  const platform::xml::Mission* record = Record();
  // A level with instructions leaves its first objective to OnTap. Without a record the call
  // changes nothing, because AssignNextObjective returns early.
  if (!record || record->instructions.empty()) AssignNextObjective();
}

void DialogueController::LoadFile() {
  if (PlayerPrefs::GetInt(keys::kFirstMission) == 1) return;
  // Set before the load, so a load that yields nothing is not repeated by further calls until the
  // flag is cleared again.
  PlayerPrefs::SetInt(keys::kFirstMission, 1);
  missions = MissionRecords::Load();
  if (missions) MissionRecords::WriteCopy(*missions);
}

const platform::xml::Mission* DialogueController::Record() const {
  return missions ? MissionRecords::ForLevel(*missions, levelNumber) : nullptr;
}

// Shows the line for the current objectiveNumber without raising it, so calling this twice shows
// the same objective twice.
void DialogueController::AssignNextObjective() {
  const platform::xml::Mission* record = Record();
  if (!record) return;  // no records for this level: the HUD keeps what it shows
  if (const std::string* text = Line(record->objective, objectiveNumber)) {
    PlayOnce(dialogueAlert);
    DialogueBoxCall(*text);
  }
  // Outside the check above, so the star texts are filled even when the record has no objective
  // lines.
  SetText(star1Text, record->mission2);
  SetText(star2Text, record->mission3);
}

// Puts the same text in the box and on the HUD: the box goes away when waitDialogue ends, the HUD
// line remains as the reminder.
void DialogueController::DialogueBoxCall(std::string text) {
  Show(dialogueBox, true);
  SetBool(dialogueAnim, "dialogue", true);
  SetText(message, text);
  SetText(objective, text);
  StartCoroutine("waitDialogue", waitDialogue());
}

engine::Routine DialogueController::waitDialogue() {
  co_await engine::WaitForSeconds{kDialogueTime};
  SetBool(dialogueAnim, "dialogue", false);
  Show(dialogueBox, false);
  // DialogueBoxCall has already set this text; enabling it here brings up a HUD line that was
  // disabled until the box closed.
  Enable(objective, true);
}

void DialogueController::OnObjectiveComplete() {
  PlayOnce(dialogueAlert);
  Show(objectiveComplete, true);
  SetBool(objectiveCompleteAnim, "complete", true);
  Enable(objectiveCText, true);
  objectiveNumber = platform::store::SaturatingAdd(objectiveNumber.Get(), 1);
  // Each completion has its own wait; it shows the objective that is current when it ends.
  StartCoroutine("waitObjective", waitObjective());
}

// The banner is taken down before the next objective is assigned, so the dialogue box opens after
// this banner has been told to close.
engine::Routine DialogueController::waitObjective() {
  co_await engine::WaitForSeconds{kBannerTime};
  SetBool(objectiveCompleteAnim, "complete", false);
  Show(objectiveComplete, false);
  Enable(objectiveCText, false);
  AssignNextObjective();
}

// Reuses the completion banner but starts no waitObjective and leaves objectiveNumber alone, so
// this call brings up no further objective.
void DialogueController::OnLevelCleared() {
  Show(timeWait, false);
  PlayOnce(winSound);
  Show(objectiveComplete, true);
  SetBool(objectiveCompleteAnim, "complete", true);
  Enable(objectiveCText, true);
  Enable(objective, false);
  winSignal = true;
}

void DialogueController::OnTap() {
  // The counter starts at 1 and is 2 after the first instruction and 3 after the second. A tap
  // therefore assigns the objective only until the second instruction has been shown.
  if (instructionNumber <= 2) AssignNextObjective();
  SetBool(tapAnimator, "begin", true);
}

// Closing the panel resumes a game the second instruction paused.
void DialogueController::OnCloseInstruction() {
  Show(instructionPanel, false);
  // Only a scale of exactly 0 is changed, so closing a panel that did not pause the game keeps any
  // other speed.
  if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
}

void DialogueController::OnNextInstruction() {
  const platform::xml::Mission* record = Record();
  // Past the record's lines (or on a level without instructions) there is nothing to show: no
  // empty panel, and no pause behind one.
  if (!record || instructionNumber < 1 ||
      static_cast<std::size_t>(instructionNumber.Get()) > record->instructions.size())
    return;
  // The check above guarantees a number from 1 to the list's size, so subtracting 1 gives a valid
  // index: instruction 1 is element 0.
  SetText(instructionsText, record->instructions[static_cast<std::size_t>(instructionNumber.Get()) - 1]);
  // The game pauses behind the second instruction; the panel's own controls resume it.
  if (instructionNumber == 2) engine::Time::SetTimeScale(0.0f);
  // Raised only after the text and the pause test have used the number of the instruction on show.
  // With two instructions it ends at 3, and the next call returns early.
  instructionNumber = platform::store::SaturatingAdd(instructionNumber.Get(), 1);
  Show(instructionPanel, true);
}

void DialogueController::OnXpIncrease() {
  PopUp(xpTextAnim);
  AddXp(1);
}

// Worth 2 points in this single call, with the same pop-up as OnXpIncrease, which is not called
// from here.
void DialogueController::OnXpIncreaseHeadShot() {
  PopUp(xpTextAnim);
  AddXp(2);
}

// This and the cash and bullet versions below only show a pop-up; the amounts themselves are not
// changed here.
void DialogueController::OnHealthIncrease() {
  PopUp(healthAnimation);
}

void DialogueController::OnCashIncrease() {
  PopUp(cashAnimation);
}

void DialogueController::OnBulletsIncrease() {
  PopUp(bulletAnimation);
}

// Activates a copy and leaves the template untouched, so an inactive template can serve repeated
// pop-ups. Without a template nothing appears.
void DialogueController::PopUp(const Ref<GameObject>& original) {
  const GameObject* t = original.Get();
  if (!t) return;
  // Placed where the template is, then hung under this object with that placement as its local one.
  GameObject& copy = engine::Instantiate(*t, t->transform().position(), t->transform().rotation());
  // A template at world position (100, 50, 0) gives a copy at local (100, 50, 0), so where it
  // appears also depends on this object's own transform.
  copy.transform().SetParent(&transform(), false);
  copy.SetActive(true);
}

void DialogueController::PlayOnce(const Ref<platform::media::AudioClip>& clip) {
  if (platform::media::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip.Get());
}

namespace {
using D = DialogueController;
// The constant exists to run the Bind chain during static initialisation. Buttons name their
// handler as a string, so renaming a Handler entry means changing the scene builders too. The two
// counters are thread_local, hence the lambdas: each takes the address on the thread that runs it.
const bool bound = engine::Bind<DialogueController>("DialogueController")
                       .Field("xpTextAnim", &D::xpTextAnim)
                       .Field("cashAnimation", &D::cashAnimation)
                       .Field("healthAnimation", &D::healthAnimation)
                       .Field("bulletAnimation", &D::bulletAnimation)
                       .Field("dialogueBox", &D::dialogueBox)
                       .Field("dialogueAnim", &D::dialogueAnim)
                       .Field("message", &D::message)
                       .Field("objective", &D::objective)
                       .Field("star1Text", &D::star1Text)
                       .Field("star2Text", &D::star2Text)
                       .Field("objectiveComplete", &D::objectiveComplete)
                       .Field("objectiveCText", &D::objectiveCText)
                       .Field("objectiveCompleteAnim", &D::objectiveCompleteAnim)
                       .Field("audioSource", &D::audioSource)
                       .Field("dialogueAlert", &D::dialogueAlert)
                       .Field("winSound", &D::winSound)
                       .Field("timeWait", &D::timeWait)
                       .Field("bombs", &D::bombs)
                       .Field("instructionPanel", &D::instructionPanel)
                       .Field("instructionsText", &D::instructionsText)
                       .Field("tapAnimator", &D::tapAnimator)
                       .Field("levelNumber", &D::levelNumber)
                       .Field("missions", &D::missions)
                       .Field("winSignal", &D::winSignal)
                       .Field("loseSignal", &D::loseSignal)
                       .Static("objectiveNumber", [] { return &D::objectiveNumber; })
                       .Static("instructionNumber", [] { return &D::instructionNumber; })
                       .Operation("AssignNextObjective", &D::AssignNextObjective)
                       .Operation("OnObjectiveComplete", &D::OnObjectiveComplete)
                       .Operation("OnLevelCleared", &D::OnLevelCleared)
                       .Operation("OnXpIncrease", &D::OnXpIncrease)
                       .Operation("OnXpIncreaseHeadShot", &D::OnXpIncreaseHeadShot)
                       .Operation("OnHealthIncrease", &D::OnHealthIncrease)
                       .Operation("OnCashIncrease", &D::OnCashIncrease)
                       .Operation("OnBulletsIncrease", &D::OnBulletsIncrease)
                       .Handler("OnTap", &D::OnTap)
                       .Handler("OnNextInstruction", &D::OnNextInstruction)
                       .Handler("OnCloseInstruction", &D::OnCloseInstruction)
                       .Operation("DialogueBoxCall", &D::DialogueBoxCall)
                       .Operation("LoadFile", &D::LoadFile)
                       .Operation("waitDialogue", &D::waitDialogue)
                       .Operation("waitObjective", &D::waitObjective);
}  // namespace

}  // namespace gz
