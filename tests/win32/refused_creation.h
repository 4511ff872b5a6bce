// Makes the system refuse to create windows of one class in this thread, as it does when it runs
// out of window resources, so that the failure paths of building a window can be driven.
#pragma once

#include <windows.h>

#include <string>

class RefusedCreation {
  public:
    // Refuses one window of `windowClass` (the system's spelling, any case): the one after the
    // first `allowed` ones, if it comes while this object lives.
    explicit RefusedCreation(std::wstring windowClass, int allowed = 0);
    ~RefusedCreation();
    RefusedCreation(const RefusedCreation&) = delete;
    RefusedCreation& operator=(const RefusedCreation&) = delete;

    // Whether it was refused.
    bool refused() const;

  private:
    HHOOK hook_ = nullptr;
};
