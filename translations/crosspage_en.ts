<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CrossPageDialog</name>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>骑缝章设置</source>
        <translation>Cross-page settings</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>全部页面</source>
        <translation>All pages</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>奇数页</source>
        <translation>Odd pages</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>偶数页</source>
        <translation>Even pages</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>指定页面</source>
        <translation>Page list</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>如 1-3,7,10-</source>
        <translation>e.g. 1-3,7,10-</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source> 页</source>
        <translation> pages</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>右边</source>
        <translation>Right edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>左边</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>上边</source>
        <translation>Top edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>下边</source>
        <translation>Bottom edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>默认（每 6 页一个）</source>
        <translation>Default (one per 6 pages)</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>不限</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>盖骑缝章的页面</source>
        <translation>Pages with the seal</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>跳过前面</source>
        <translation>Skip the first</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>骑缝边</source>
        <translation>Edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>沿边位置</source>
        <translation>Place along the edge</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>每个印章最多分</source>
        <translation>At most per seal</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>每条最窄</source>
        <translation>Narrowest strip</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>沿边位置：0 % 为上端或左端，100 % 为另一端；默认为左右边从中线向下、上下边居中。
叠放纸张时第一页在上（偶数页为双面打印的背面，翻过来后最后一页在上），在骑缝边错开，印章正向拼合。</source>
        <translation>Place along the edge: 0 % is the top or left end, 100 % the other end; by default the strip hangs from the middle line on the right and left edges and is centred on the top and bottom edges.
The sheets are stacked with the first page on top (even pages are the backs of a double-sided print: turned over, the last page is on top) and fanned at the edge; the seal then reads upright.</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/crosspagedialog.cpp"/>
        <source>请输入页码列表，如 1-3,7,10-。</source>
        <translation>Please enter a page list, e.g. 1-3,7,10-.</translation>
    </message>
</context>
<context>
    <name>CrossPageSettingsButton</name>
    <message>
        <location filename="../src/ui/crosspage/crosspagesettingsbutton.cpp"/>
        <source>骑缝章设置…</source>
        <translation>Cross-page settings…</translation>
    </message>
</context>
<context>
    <name>SealMillimetresBox</name>
    <message>
        <location filename="../src/ui/crosspage/sealmillimetresbox.cpp"/>
        <source>原始尺寸</source>
        <translation>Own size</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/sealmillimetresbox.cpp"/>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <location filename="../src/ui/crosspage/sealmillimetresbox.cpp"/>
        <source>高</source>
        <translation>H</translation>
    </message>
</context>
</TS>
