"""Ids that the content-b tables take from the shared tables (reward, art, unlock, task-type rows).

The shared tables are written by the content-a generators; these names are the one place where
content-b binds to their ids, and every content-b generator checks them before writing.
"""

# Reward ids (RewardTable).
COIN = 1001
TALENT_POINT = 1002
CRYSTAL = 1003
RELIC_POINT = 1004
TRAIT_POINT = 1005
GEMS = 1006
GEMS_CHAPTER_KEY = 1007
COIN_CHAPTER_KEY = 1008
SWEEP_VILLAGE_KEY = 1009
ZHU_RU_KING_KEY = 1010
MINE_STONE = 1195
HOE = 1194
DRILL = 1196
BOMB = 1197
SLUDGE_EQUIPMENT = 1198
PASS_ACTIVE = 1023
SKIP_ALL_AD = 1024
PASS_BOX = 1209
HALF_DAY_COIN = 1211

# Unlock ids (FunctionUnlockTable) that start guide groups.
UNLOCK_AT_START = 1001
UNLOCK_STRENGTHEN = 1029
UNLOCK_SKILL_SLOT_2 = 1020
UNLOCK_PARTNER_SLOT_1 = 1016
UNLOCK_DUNGEONS = 1040
