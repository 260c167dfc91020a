#include "Classes/movers/DynamicTarget.h"

#include "Classes/hook/Hanger.h"
#include "engine/skeleton/Armature.h"

namespace qh {

DynamicTarget::DynamicTarget(int id, int type, double x, double y)
    : id_(id), type_(type), currX_(x), currY_(y), maxX_(800) {}

DynamicTarget::~DynamicTarget() = default;

void DynamicTarget::setStatus(int status, Hanger*) {
    canCarried_ = status < kHooked || status > kDrawn;
    storeStatus(status);
}

void DynamicTarget::storeStatus(int status) {
    lastStatus_ = status_;
    status_ = status;
}

void DynamicTarget::doIntersectWithHanger(HookGame*, Hanger*) {}

void DynamicTarget::intersectWithTarget(int id, Target*, HookGame*) {
    if (id == 4001) setStatus(kDestroyed, nullptr);
}

void DynamicTarget::recoverLastStatus() { setStatus(lastStatus_, nullptr); }
float DynamicTarget::getDistance() { return distance_; }
Node* DynamicTarget::getArmature() const { return armature_ ? static_cast<Node*>(armature_.get()) : const_cast<DynamicTarget*>(this); }
Hanger* DynamicTarget::getHanger() const { return hanger_.get(); }
void DynamicTarget::setMove(int, const double*, const double*) {}
bool DynamicTarget::actionMove() { return false; }
void DynamicTarget::actionMove2(float) {}
void DynamicTarget::setAngle1() {}
void DynamicTarget::setAngle2() {}
bool DynamicTarget::buildArmature(const char*, const char*) { return false; }
void DynamicTarget::playAnimation(int) {}
void DynamicTarget::faceRight(bool) {}
void DynamicTarget::measureDrawOffset(const Hanger&, double) {}
void DynamicTarget::hangPoint(const Hanger&, double, double&, double&) {}
void DynamicTarget::placeFigure(double, double) {}
void DynamicTarget::catchBy(HookGame*, Hanger*, Hanger*) {}
void DynamicTarget::explode(HookGame*, bool) {}
void DynamicTarget::blast(HookGame*, bool) {}

} // namespace qh
