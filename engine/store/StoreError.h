#pragma once
#include <stdexcept>

namespace engine {

// The settings store file cannot be used. what() is one line naming the file and the remedy.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
