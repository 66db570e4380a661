// The process-wide registry of spline identifiers. A spline has no identifier
// (-1) until one is asked for or read from a file; the registry then maps the
// identifier to the spline until it changes or the spline is destroyed, when
// the key stays with a null value so that identifiers only grow.
#pragma once

class SplineIdentity {
  public:
    // The identifier, given out on first request: one above the largest key
    // (0 for an empty registry). -1, nothing registered, once the largest key
    // is INT_MAX.
    int id();
    // The identifier as it stands, without giving one out.
    int currentId() const { return m_id; }

    // Empties the registry, so that tests start from identifier 0. Splines
    // alive keep their identifiers but are no longer found.
    static void clearRegistryForTests();

  protected:
    SplineIdentity() = default;
    // A copy starts without an identifier.
    SplineIdentity(const SplineIdentity&) {}
    // The moved-to object takes over the identifier and its entry.
    SplineIdentity(SplineIdentity&& other) noexcept;
    // Assignment keeps this object's own identifier.
    SplineIdentity& operator=(const SplineIdentity&) { return *this; }
    ~SplineIdentity();

    // The registered object under `id`, or null.
    static SplineIdentity* lookup(int id);
    // Gives up the identifier: -1, and the old entry cleared if it names this.
    void dropIdentity();
    // Takes `id` and maps it to this object, replacing whatever it named.
    void registerAs(int id);

  private:
    int m_id = -1;
};
