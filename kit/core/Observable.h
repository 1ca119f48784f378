#pragma once
// Models announce changes; observers are told with the model. The observer list follows the tick
// lists' dispatch rule: removal empties a slot, compaction after the dispatch.
#include <cstddef>
#include <vector>

namespace Core {

class IObservable;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(IObservable* observable) = 0;
};

class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void SetChanged() = 0;
    virtual void AddObserver(IObserver* observer) = 0;
    virtual void RemoveObserver(IObserver* observer) = 0;
};

class Observable : public IObservable {
public:
    void SetChanged() override;
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;

    void Commit() { _isChanged = false; }
    void SetChangedAndCommit() {
        SetChanged();
        _isChanged = false;
    }
    void Clear();

    bool IsChanged() const { return _isChanged; }
    int ObserverCount() const { return _count; }
    std::size_t SlotCount() const { return _observers.size(); }

protected:
    virtual void OnObserversChanged(int count) { (void)count; }

private:
    std::vector<IObserver*> _observers;
    int _count = 0;
    int _depth = 0;
    bool _isChanged = false;
};

}  // namespace Core
