#pragma once
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/GameHooks.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Widgets.h"
#include "platform/xml/Missions.h"

namespace gz {

// The level's objectives, told in a dialogue box and kept on the HUD: the first one when the level
// starts (or at the first tap of a level with instructions), the next one 2 s after each
// completion, until the clearing of the level leaves the banner up. Also the reward pop-ups and the
// experience points. Lives on the object tagged "InGameUI".
class DialogueController final : public platform::engine::Component, public platform::fps::LevelObjectives {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObject = platform::engine::GameObject;
  using Text = platform::ui::Text;

  static constexpr float kDialogueTime = 3.7f;
  static constexpr float kBannerTime = 2.0f;

  // 1-based; reset when a level's dialogue starts.
  static inline thread_local platform::engine::RunStatic<int> objectiveNumber{1};
  static inline thread_local platform::engine::RunStatic<int> instructionNumber{1};

  Ref<GameObject> xpTextAnim, cashAnimation, healthAnimation, bulletAnimation;  // pop-up templates
  Ref<GameObject> dialogueBox;
  Ref<platform::media::Animator> dialogueAnim;  // bool "dialogue"
  Ref<Text> message;
  Ref<Text> objective;  // the current objective on the HUD
  Ref<Text> star1Text, star2Text;
  Ref<GameObject> objectiveComplete;  // the completion banner
  Ref<Text> objectiveCText;
  Ref<platform::media::Animator> objectiveCompleteAnim;  // bool "complete"
  Ref<platform::media::AudioSource> audioSource;
  Ref<platform::media::AudioClip> dialogueAlert;
  Ref<platform::media::AudioClip> winSound;
  Ref<GameObject> timeWait;
  Ref<GameObject> bombs;
  Ref<GameObject> instructionPanel;
  Ref<Text> instructionsText;
  Ref<platform::media::Animator> tapAnimator;  // bool "begin": the tap button leaves the screen
  int levelNumber = 0;
  std::optional<platform::xml::Missions> missions;
  bool winSignal = false;
  bool loseSignal = false;

  void Start() override;

  void AssignNextObjective();
  void OnObjectiveComplete() override;
  void OnLevelCleared() override;
  void OnXpIncrease() override;
  void OnXpIncreaseHeadShot();
  void OnHealthIncrease();
  void OnCashIncrease();
  void OnBulletsIncrease();
  void OnTap();
  void OnNextInstruction();
  void OnCloseInstruction();
  void DialogueBoxCall(std::string text);
  void LoadFile();

  platform::engine::Routine waitDialogue();
  platform::engine::Routine waitObjective();

  // The level's record, or null when the records did not load or the level has none.
  [[nodiscard]] const platform::xml::Mission* Record() const;

 private:
  void PopUp(const Ref<GameObject>& original);
  void PlayOnce(const Ref<platform::media::AudioClip>& clip);
};

}  // namespace gz
