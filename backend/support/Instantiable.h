#pragma once
// Instantiable<T>: a plain object made on first use with T's parameterless
// constructor and kept for the life of the process. Main thread only.
//
//     class LeagueConcierge : public Instantiable<LeagueConcierge> {
//         friend class Instantiable<LeagueConcierge>;
//         LeagueConcierge() = default;
//     };
namespace Vornak {

template <class T>
class Instantiable {
public:
    static T& Instance() {
        static T* instance = new T();  // never released, as workers may outlive main
        return *instance;
    }

protected:
    Instantiable() = default;
};

}  // namespace Vornak
