// The money-stack offer panel: the amount on offer, a close button and a free button that pays it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"

namespace game {

class MoneyStackView;

class MoneystackPannelview : public engine::Component {
 public:
  engine::Ref<engine::UiButton> closeButton;
  engine::Ref<engine::UiButton> freeButton;
  engine::Ref<engine::UiLabel> totalMoneyText;
  int moneyStored = 0;
  // The stack on offer; a handle of that life of the pooled pickup, so a panel left open past
  // the stack's lifetime never returns a later stack.
  engine::ObjectRef currentMoneyStack;

  void Start() override;
  void OnEnable() override;
  void Describe(engine::Inspector& out) const override;

  void Offer(MoneyStackView& stack);
  void OnCloseButtonClick();
  void OnFreeButtonClick();

 private:
  bool isOpen_ = false;  // between an offer and a button press
};

}  // namespace game
