#pragma once
#include <string>

#include "engine/core/Component.h"

// Lets scene controls send analytics design events.
class Analytic_Handler : public engine::Component {
  public:
    ENGINE_CLASS_INFO();

    void AnalyticType(const std::string& analytic);
};
