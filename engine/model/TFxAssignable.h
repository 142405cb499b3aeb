#pragma once
// Gives a model class the original's Assign: a deep copy from another object of the same class.
// Model classes hold only values, owned groups and owned lists, so a copy is always deep.
template <class T> class TFxAssignable {
public:
    void Assign(const T &source) { static_cast<T &>(*this) = source; }
};
