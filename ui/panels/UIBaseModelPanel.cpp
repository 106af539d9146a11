/*
 * Fills the entity manager from the same injector, after the base's own injection.
 */
#include "ui/panels/UIBaseModelPanel.h"

#include "core/entities/EntityMgr.h"

void UIBaseModelPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(entityMgr);
}
