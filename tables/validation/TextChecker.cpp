/*
 * Finds text a player would see in the wrong language: simplified characters or copied text in the
 * language table, and template captions that are literal words or name a text id that does not
 * exist. Check gathers the rows and their ids from the loaded table, judges the rows, then walks
 * the templates against the ids, so the ids must be gathered first. HasWords decides for both
 * halves whether a text is language at all, so numbers and symbols pass. CheckLanguageRows and
 * CheckTemplate take plain data and can be called without loaded tables.
 */
#include "tables/validation/TextChecker.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateNode.h"
#include "engine/core/Utf8.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace
{

// Simplified forms that traditional Chinese never writes (characters both scripts share, such as
// 只, 后 or 里, are left out).
constexpr std::string_view SimplifiedOnly =
    "东两严个为丽举义乌乐乔习乡书买乱争亏亚产亿仅从仓仪们价众优会伞伟传伤伦伪体佣侠侣"
    "侥侦侧侨侩侪侬俣俦俨俩俪俭债倾偬偻偾偿傥傧储傩儿兖党兰关兴兹养兽冁内冈写军农冯冻"
    "减凑凛凤凭凯击凿刍刘则刚创删别刭刹刽刿剀剂剐剑剥剧劝办务劢动励劲劳势勋勐勚匀匦匮"
    "区医华协单卖卢卤卫却厅历厉压厌厍厕厢厣厦厨厩厮县叁参双发变叙叠叶号叹叽吓吕吗吣吨"
    "听启吴呒呓呕呖呗员呙呛呜咏咙咛咝咤响哑哒哓哔哕哗哙哜哝哟唛唝唠唡唢唤啧啬啭啮啰啴"
    "啸喷喽喾嗫嗳嘘嘤嘱噜嚣团园围囵国图圆圣圹场坏块坚坛坜坝坞坟坠垄垅垆垒垦垩垫垭垱垲"
    "垴埘埙埚埯堑堕墙壮声壳壶处备复够头夸夹夺奁奂奋奖奥妆妇妈妩妪妫姗姹娄娅娆娇娈娱娲"
    "娴婳婴婵婶媪嫒嫔嫱嬷孙学孪宁宝实宠审宪宫宽宾寝对寻导寿将尘尝尧尴层屃屉届属屡屦屿"
    "岁岂岖岗岘岙岚岛岭岽岿峄峡峣峤峥峦崂崃崄崭嵘嵚嵛嵝巅巩巯币帅师帏帐帜带帧帮帱帻帼"
    "幂庄庆庐庑库应庙庞废庼廪开异弃弑张弥弪弯弹强归当录彟彦彻径徕忆忏忧忾怀态怂怃怄怅"
    "怆怜总怼怿恋恳恶恸恹恺恻恼恽悦悫悬悭悯惊惧惨惩惫惬惭惮惯愍愠愤愦愿慑懑懒懔戆戋戏"
    "戗战戬户扑扦执扩扪扫扬扰抚抛抟抠抡抢护报担拟拢拣拥拦拧拨择挂挚挛挜挝挞挟挠挡挢挣"
    "挤挥挦捞损捡换捣据掳掴掷掸掺掼揽揿搀搁搂搅携摄摅摆摇摈摊撄撑撵撷撸撺擞攒敌敛数斋"
    "斓斩断无旧时旷旸昙昼显晋晒晓晔晕晖暂暧机杀杂权条来杨杩杰极构枞枢枣枥枧枨枪枫枭柜"
    "柠柽栀栅标栈栉栊栋栌栎栏树栖样栾桊桠桡桢档桤桥桦桧桨桩梦梼梾检棂椁椟椠椤椭楼榄榇"
    "榈榉槚槛槟槠横樯樱橥橱橹橼檐檩欢欤欧歼殁殇残殒殓殚殡殴毁毂毕毙毡毵氇气氢氩氲汇汉"
    "汤汹沟没沣沤沥沦沧沨沩沪泞泪泶泷泸泺泻泼泽泾洁洒洼浃浅浆浇浈浉浊测浍济浏浐浑浒浓"
    "浔浕涂涛涝涞涟涠涡涢涣涤润涧涨涩渊渌渍渎渐渑渔渖渗温湾湿溃溅溆溇滗滚滞滟滠满滢滤"
    "滥滦滨滩滪漤潆潇潋潍潜潴澜濑濒灏灭灯灵灾灿炀炉炖炜炝点炼炽烁烂烃烛烟烦烧烨烩烫烬"
    "热焕焖焘煅煳熘爱爷牍牦牵牺犊状犷犸犹狈狍狝狞独狭狮狯狰狱狲猃猎猕猡猪猫猬献獭玑玙"
    "玚玛玮环现玱玺珐珑珰珲琏琐琼瑶瑷璎瓒瓯电画畅畴疖疗疟疠疡疬疮疯疱疴痈痉痒痖痨痪痫"
    "瘅瘆瘗瘘瘪瘫瘾瘿癞癣癫皑皱皲盏盐监盖盗盘眍眦眬睁睐睑瞒瞩矫矶矾矿砀码砖砗砚砜砺砻"
    "砾础硁硕硖硗硙硚确硷碍碛碜碱礼祃祎祢祯祷祸禀禄禅离秃秆种积称秽秾稆税稣稳穑穷窃窍"
    "窑窜窝窥窦窭竖竞笃笋笔笕笺笼笾筑筚筛筜筝筹签简箓箦箧箨箩箪箫篑篓篮篱簖籁籴类籼粜"
    "粝粤粪粮糁糇紧絷纟纠纡红纣纤纥约级纨纩纪纫纬纭纮纯纰纱纲纳纴纵纶纷纸纹纺纻纼纽纾"
    "线绀绁绂练组绅细织终绉绊绋绌绍绎经绐绑绒结绔绕绖绗绘给绚绛络绝绞统绠绡绢绣绤绥绦"
    "继绨绩绪绫绬续绮绯绰绱绲绳维绵绶绷绸绹绺绻综绽绾绿缀缁缂缃缄缅缆缇缈缉缊缋缌缍缎"
    "缏缐缑缒缓缔缕编缗缘缙缚缛缜缝缞缟缠缡缢缣缤缥缦缧缨缩缪缫缬缭缮缯缰缱缲缳缴缵罂"
    "网罗罚罢罴羁羟羡翘翙翚耢耧耸耻聂聋职聍联聩聪肃肠肤肷肾肿胀胁胆胜胧胨胪胫胶脉脍脏"
    "脐脑脓脔脚脱脶脸腌腘腭腻腼腽腾膑臜舆舣舰舱舻艰艳艺节芈芗芜芦苁苇苈苋苌苍苎苏苘苹"
    "茎茏茑茔茕茧荆荐荙荚荛荜荞荟荠荡荣荤荥荦荧荨荩荪荫荬荭荮药莅莜莱莲莳莴莶获莸莹莺"
    "莼萚萝萤营萦萧萨葱蒇蒉蒋蒌蓝蓟蓠蓣蓥蓦蔷蔹蔺蔼蕲蕴薮藓虏虑虚虬虮虽虾虿蚀蚁蚂蚕蚝"
    "蚬蛊蛎蛏蛮蛰蛱蛲蛳蛴蜕蜗蜡蝇蝈蝉蝎蝼蝾螀螨蟏衅衔补衬衮袄袅袆袜袭袯装裆裈裢裣裤裥"
    "褛褴襁襕见观觃规觅视觇览觉觊觋觌觍觎觏觐觑觞触觯詟誉誊讠计订讣认讥讦讧讨让讪讫训"
    "议讯记讱讲讳讴讵讶讷许讹论讻讼讽设访诀证诂诃评诅识诇诈诉诊诋诌词诎诏诐译诒诓诔试"
    "诖诗诘诙诚诛诜话诞诟诠诡询诣诤该详诧诨诩诪诫诬语诮误诰诱诲诳说诵诶请诸诹诺读诼诽"
    "课诿谀谁谂调谄谅谆谇谈谊谋谌谍谎谏谐谑谒谓谔谕谖谗谘谙谚谛谜谝谞谟谠谡谢谣谤谥谦"
    "谧谨谩谪谫谬谭谮谯谰谱谲谳谴谵谶豮贝贞负贠贡财责贤败账货质贩贪贫贬购贮贯贰贱贲贳"
    "贴贵贶贷贸费贺贻贼贽贾贿赀赁赂赃资赅赆赇赈赉赊赋赌赍赎赏赐赑赒赓赔赕赖赗赘赙赚赛"
    "赜赝赞赟赠赡赢赣赪赵赶趋趱趸跃跄跖跞践跶跷跸跹跻踊踌踪踬踯蹑蹒蹰蹿躏躜躯车轧轨轩"
    "轪轫转轭轮软轰轱轲轳轴轵轶轷轸轹轺轻轼载轾轿辀辁辂较辄辅辆辇辈辉辊辋辌辍辎辏辐辑"
    "辒输辔辕辖辗辘辙辚辞辩辫边辽达迁过迈运还这进远违连迟迩迳迹适选逊递逦逻遗遥邓邝邬"
    "邮邹邺邻郏郐郑郓郦郧郸酝酦酱酽酾酿释鉴銮錾钆钇针钉钊钋钌钍钎钏钐钑钒钓钔钕钖钗钘"
    "钙钚钛钝钞钟钠钡钢钣钤钥钦钧钨钩钪钫钬钭钮钯钰钱钲钳钴钵钶钷钸钹钺钻钼钽钾钿铀铁"
    "铂铃铄铅铆铈铉铊铋铌铍铎铏铐铑铒铓铔铕铖铗铘铙铚铛铜铝铞铟铠铡铢铣铤铥铦铧铨铩铪"
    "铫铬铭铮铯铰铱铲铳铴铵银铷铸铹铺铻铼铽链铿销锁锂锃锄锅锆锇锈锉锊锋锌锍锎锏锐锑锒"
    "锓锔锕锖锗错锚锛锜锝锞锟锠锡锢锣锤锥锦锧锨锩锪锫锬锭键锯锰锱锲锳锴锵锶锷锸锹锺锻"
    "锼锽锾锿镀镁镂镃镄镅镆镇镈镉镊镋镌镍镎镏镐镑镒镓镔镕镖镗镘镙镚镛镜镝镞镟镠镡镢镣"
    "镤镥镦镧镨镩镪镫镬镭镮镯镰镱镲镳镴镶长门闩闪闫闬闭问闯闰闱闲闳间闵闶闷闸闹闺闻闼"
    "闽闾闿阀阁阂阃阄阅阆阇阈阉阊阋阌阍阎阏阐阑阒阓阔阕阖阗阘阙阚阛队阳阴阵阶际陆陇陈"
    "陉陕陧陨险随隐隶隽难雏雠雳雾霁霭靓静靥鞑鞒鞯鞴韦韧韨韩韪韫韬韵页顶顷顸项顺顼顽顾"
    "顿颀颁颂颃预颅领颇颈颉颊颋颌颍颎颏颐频颒颓颔颕颖颗题颙颚颛颜额颞颟颠颡颢颣颤颥颦"
    "颧风飏飐飑飒飓飔飕飖飗飘飙飚飞飨餍饤饥饦饧饨饩饪饫饬饭饮饯饰饱饲饳饴饵饶饷饸饹饺"
    "饻饼饽饾饿馀馁馂馃馄馅馆馇馈馉馊馋馌馍馎馏馐馑馒馓馔馕马驭驮驯驰驱驲驳驴驵驶驷驸"
    "驹驺驻驼驽驾驿骀骁骂骃骄骅骆骇骈骉骊骋验骍骎骏骐骑骒骓骔骕骖骗骘骙骚骛骜骝骞骟骠"
    "骡骢骣骤骥骦骧骨髅髋髌鬓魇魉鱼鲁鲜鲸鳄鸟鸡鸣鸥鸦鸭鸽鸿鹅鹊鹏鹤鹫鹰黄齐齿龄龙龚龛"
    "龟";

// Decoded once, on the first call, into single code points, so a lookup does not search the long
// string again.
const std::unordered_set<char32_t>& SimplifiedSet()
{
    static const std::unordered_set<char32_t> set = []
    {
        std::unordered_set<char32_t> out;
        for (const char32_t c : engine::Utf8::Decode(SimplifiedOnly))
            out.insert(c);
        return out;
    }();
    return set;
}

// Covers the main block of Chinese characters and Extension A. Chinese punctuation such as U+3002
// lies outside, so it does not count as a word.
bool IsHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// Whole syllables from U+AC00, then the two blocks of single letters.
bool IsHangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Accented letters do not count, and so break a run of letters in HasWords.
bool IsLatin(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

enum class Script
{
    Han,
    Latin,
    Hangul
};

// The member pointer lets the loops over Columns read any language of a row by index.
struct Column
{
    const char* name;
    std::string TextChecker::LanguageRow::*text;
    Script script;
};

// Order matters: in a pair with equal text, the later column is the one reported as the copy.
constexpr std::array<Column, 4> Columns = {{{"CN", &TextChecker::LanguageRow::CN, Script::Han},
                                            {"TW", &TextChecker::LanguageRow::TW, Script::Han},
                                            {"EN", &TextChecker::LanguageRow::EN, Script::Latin},
                                            {"KR", &TextChecker::LanguageRow::KR, Script::Hangul}}};

std::string Place(std::int32_t id, const char* column)
{
    return "row " + std::to_string(id) + " " + column;
}

void CheckNode(const engine::TemplateNode& node, const std::string& file,
               const std::set<std::int32_t>& textIds, ValidationReport& report)
{
    for (const engine::TemplateComponent& component : node.components)
    {
        if (component.type != "MyText" || !component.settings.is_object()) continue;
        const auto id = component.settings.find("m_LanguageId");
        // A missing id, or one that is no integer, counts as 0, meaning no text id, and leads on
        // to the literal text.
        const std::int32_t textId =
            id != component.settings.end() && id->is_number_integer() ? id->get<std::int32_t>() : 0;
        const std::string member = (node.path.empty() ? node.name : node.path) + " MyText";
        if (textId != 0)
        {
            if (textIds.count(textId) == 0)
                report.AddProblem(file, member + " m_LanguageId",
                                  "text id " + std::to_string(textId) + " is not in the language table");
            // With a text id set, the literal text is not judged, even when the id is missing from
            // the table.
            continue;
        }
        // Captions without words pass: "x5" and "{0}/{1}" are left alone, "OK" is reported.
        const auto text = component.settings.find("text");
        if (text != component.settings.end() && text->is_string() &&
            TextChecker::HasWords(text->get<std::string>()))
            report.AddProblem(file, member + " text",
                              "the literal caption \"" + text->get<std::string>() +
                                  "\" shows in one language only; give it a text id of the language table");
    }
    for (const engine::TemplateNode& child : node.children)
        CheckNode(child, file, textIds, report);
}

} // namespace

bool TextChecker::IsSimplifiedOnly(char32_t character)
{
    return SimplifiedSet().count(character) != 0;
}

// True for one Chinese or Korean character, or two Latin letters in a row, outside tags and
// placeholders. "Lv {0}" has words, "x{0}" has none. An unclosed < or { hides the rest of the
// text.
bool TextChecker::HasWords(std::string_view text)
{
    bool inTag = false;
    bool inPlaceholder = false;
    bool latinBefore = false;
    std::size_t at = 0;
    while (at < text.size())
    {
        // Next moves at past the character it reads; the loop relies on that to end.
        const char32_t c = engine::Utf8::Next(text, at);
        if (inTag || inPlaceholder)
        {
            // At most one of the two flags is set at a time, because openings are not looked at in
            // here, so a } inside a tag changes nothing.
            if (c == U'>') inTag = false;
            if (c == U'}') inPlaceholder = false;
            continue;
        }
        if (c == U'<' || c == U'{')
        {
            (c == U'<' ? inTag : inPlaceholder) = true;
            // Letters on either side of a tag or placeholder are not joined: "x{0}y" has no words.
            latinBefore = false;
            continue;
        }
        if (IsHan(c) || IsHangul(c)) return true;
        const bool latin = IsLatin(c);
        if (latin && latinBefore) return true;
        latinBefore = latin;
    }
    return false;
}

void TextChecker::CheckLanguageRows(const std::vector<LanguageRow>& rows, const std::string& file,
                                    ValidationReport& report)
{
    for (const LanguageRow& row : rows)
    {
        // A text written alike in every language (a language's own name, shown in its own script
        // whatever the player's language) is meant so.
        if (row.CN == row.TW && row.TW == row.EN && row.EN == row.KR) continue;
        // Lists each offending character once, in the order it first appears, so a long text gives
        // one short problem.
        std::string simplified;
        for (const char32_t c : engine::Utf8::Decode(row.TW))
            if (IsSimplifiedOnly(c) && simplified.find(engine::Utf8::Encode(c)) == std::string::npos)
                simplified += engine::Utf8::Encode(c);
        if (!simplified.empty())
            report.AddProblem(file, Place(row.id, "TW"),
                              "simplified characters " + simplified + " in the traditional Chinese text");

        // Goes over each pair of columns once, six for four columns; CN and TW share a script and
        // may well be equal, which leaves five to compare.
        for (std::size_t a = 0; a < Columns.size(); ++a)
            for (std::size_t b = a + 1; b < Columns.size(); ++b)
            {
                const Column& first = Columns[a];
                const Column& second = Columns[b];
                const std::string& text = row.*(second.text);
                // EN "Start" and KR "Start" report KR as a copy of EN, while "100" or two empty
                // texts pass for want of words. A text equal to several earlier columns is
                // reported for each: EN matching both CN and TW gives two problems.
                if (first.script == second.script || row.*(first.text) != text || !HasWords(text)) continue;
                report.AddProblem(file, Place(row.id, second.name),
                                  std::string("copies the ") + first.name + " text \"" + text + "\"");
            }
    }
}

void TextChecker::CheckTemplate(const engine::TemplateNode& root, const std::string& file,
                                const std::set<std::int32_t>& textIds, ValidationReport& report)
{
    CheckNode(root, file, textIds, report);
}

void TextChecker::Check(const ContentTables& tables, const LoadedAssets& assets, ValidationReport& report)
{
    std::vector<LanguageRow> rows;
    std::set<std::int32_t> ids;
    for (const BaseTable* base : tables.Rows("LanguagesTable"))
        if (const auto* row = dynamic_cast<const LanguagesTable*>(base))
        {
            rows.push_back({row->Id, row->CN, row->TW, row->EN, row->KR});
            ids.insert(row->Id);
        }
    CheckLanguageRows(rows, tables.File("LanguagesTable"), report);
    // Without the table (reported on its own) every id would look missing.
    if (!tables.Has("LanguagesTable")) return;
    // The return above skips literal captions too, not just ids. An address without a loaded asset
    // is passed over.
    for (const auto& [address, asset] : assets.Templates())
        if (asset != nullptr) CheckTemplate(asset->Root(), LoadedAssets::FileOf(address), ids, report);
}
