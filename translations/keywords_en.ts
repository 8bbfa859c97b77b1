<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>KeywordPanel</name>
    <message>
        <source>按关键字签章</source>
        <translation>Stamp at keywords</translation>
    </message>
    <message>
        <source>关键字，多个用|分隔</source>
        <translation>Keywords, separated by |</translation>
    </message>
    <message>
        <source>列出位置</source>
        <translation>List matches</translation>
    </message>
    <message>
        <source>印章位置</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>居中于关键字</source>
        <translation>Centred on the keyword</translation>
    </message>
    <message>
        <source>关键字之后</source>
        <translation>After the keyword</translation>
    </message>
    <message>
        <source>右移 </source>
        <translation>Right </translation>
    </message>
    <message>
        <source>下移 </source>
        <translation>Down </translation>
    </message>
    <message>
        <source> 毫米</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>从上面的位置再移动，负数向左或向上</source>
        <translation>Moved on from the place above; negative values move left or up</translation>
    </message>
    <message>
        <source>页码</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>None</translation>
    </message>
    <message>
        <source>全部签章</source>
        <translation>Stamp all</translation>
    </message>
    <message>
        <source>勾选处签章</source>
        <translation>Stamp ticked</translation>
    </message>
    <message>
        <source>统计页码</source>
        <translation>Page report</translation>
    </message>
    <message>
        <source>统计关键字所在页，多关键字用|分隔符</source>
        <translation>Lists the pages the keywords are on; separate keywords with |</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>请先列出并勾选要签章的位置。</source>
        <translation>List the matches and tick where to stamp first.</translation>
    </message>
    <message>
        <source>请输入要查找的文字。</source>
        <translation>Please enter the text to find.</translation>
    </message>
    <message>
        <source>未找到“%1”</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <source>“%1”在第 %2 页</source>
        <translation>“%1” on page %2</translation>
    </message>
    <message numerus="yes">
        <source>第 %1 页没有文字层（扫描件）</source>
        <translation>
            <numerusform>Page %1 has no text layer (scanned)</numerusform>
            <numerusform>Pages %1 have no text layer (scanned)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>找到 %n 处</source>
        <translation>
            <numerusform>%n match found</numerusform>
            <numerusform>%n matches found</numerusform>
        </translation>
    </message>
</context>
</TS>
