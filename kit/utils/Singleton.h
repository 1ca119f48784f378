#pragma once
// A plain manager created with its default constructor on first use and kept for the process:
//   class QualityManager : public Dask::Utils::Singleton<QualityManager> { ... };
//   QualityManager::Instance().Apply();
// Main thread only (creation is not guarded against a second thread).
#include <memory>

namespace Dask::Utils {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    static bool IsInstanceValid() { return _instance != nullptr; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace Dask::Utils
