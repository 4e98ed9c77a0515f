#pragma once
#include <string>

#include "engine/core/Component.h"

// Lets scene controls send analytics design events.
class Analytic_Handler : public engine::Component {
  public:
    static const engine::ClassInfo& Class();
    const engine::ClassInfo& Info() const override;

    void AnalyticType(const std::string& analytic);
};
