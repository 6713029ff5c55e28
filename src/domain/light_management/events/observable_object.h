#pragma once

namespace domain {

// Marks the logical devices whose live events can be followed (push-buttons and sensors).
class ObservableObject
{
protected:
    ObservableObject() = default;
    ~ObservableObject() = default;
};

} // namespace domain
