<?xml version="1.0" encoding="UTF-8"?>
<!-- Helpers the workbook stylesheets import: column names, cells that hold a
     number or a text, formula strings and sheet names. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">

  <xsl:key name="columnByNumber" match="string" use="@id"/>

  <!-- Column name of a column number (1 is A, 27 is AA), without a table. -->
  <xsl:template name="getNameFromNumber">
    <xsl:param name="number"/>
    <xsl:if test="$number &gt; 0">
      <xsl:variable name="rest" select="($number - 1) mod 26"/>
      <xsl:call-template name="getNameFromNumber">
        <xsl:with-param name="number" select="floor(($number - 1) div 26)"/>
      </xsl:call-template>
      <xsl:value-of select="substring('ABCDEFGHIJKLMNOPQRSTUVWXYZ', $rest + 1, 1)"/>
    </xsl:if>
  </xsl:template>

  <!-- Column name from the table given (list02.xml), or computed beyond it. -->
  <xsl:template name="columnName">
    <xsl:param name="number"/>
    <xsl:param name="table" select="/.."/>
    <xsl:variable name="fromTable">
      <xsl:for-each select="$table">
        <xsl:value-of select="key('columnByNumber', string($number))"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="string($fromTable) != ''"><xsl:value-of select="$fromTable"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="getNameFromNumber">
          <xsl:with-param name="number" select="$number"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="replaceAll">
    <xsl:param name="text"/>
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:choose>
      <xsl:when test="$from != '' and contains($text, $from)">
        <xsl:value-of select="concat(substring-before($text, $from), $to)"/>
        <xsl:call-template name="replaceAll">
          <xsl:with-param name="text" select="substring-after($text, $from)"/>
          <xsl:with-param name="from" select="$from"/>
          <xsl:with-param name="to" select="$to"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A text cell; an empty text gives an empty formatted cell. -->
  <xsl:template name="textCell">
    <xsl:param name="ref"/>
    <xsl:param name="style" select="0"/>
    <xsl:param name="value"/>
    <c r="{$ref}" s="{$style}">
      <xsl:if test="string($value) != ''">
        <xsl:attribute name="t">inlineStr</xsl:attribute>
        <is><t xml:space="preserve"><xsl:value-of select="$value"/></t></is>
      </xsl:if>
    </c>
  </xsl:template>

  <!-- A number cell when the value reads as a number once its "," grouping
       is dropped, else a text cell ("(NR)", "Ab", "-"). -->
  <xsl:template name="valueCell">
    <xsl:param name="ref"/>
    <xsl:param name="style" select="0"/>
    <xsl:param name="value"/>
    <xsl:variable name="plain" select="normalize-space(translate($value, ',', ''))"/>
    <xsl:choose>
      <xsl:when test="$plain != '' and string(number($plain)) != 'NaN'">
        <c r="{$ref}" s="{$style}"><v><xsl:value-of select="$plain"/></v></c>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="textCell">
          <xsl:with-param name="ref" select="$ref"/>
          <xsl:with-param name="style" select="$style"/>
          <xsl:with-param name="value" select="$value"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A formula cell with a placeholder cached value; the workbook asks for a
       full calculation on load. -->
  <xsl:template name="formulaCell">
    <xsl:param name="ref"/>
    <xsl:param name="style" select="0"/>
    <xsl:param name="formula"/>
    <xsl:param name="cached" select="0"/>
    <c r="{$ref}" s="{$style}"><f><xsl:value-of select="$formula"/></f><v><xsl:value-of select="$cached"/></v></c>
  </xsl:template>

  <!-- Sheet name of a question element: at most 31 characters, none of
       : \ / ? * [ ], no apostrophe at either end, unique in the workbook
       (case ignored) through " (2)", " (3)" ... -->
  <xsl:variable name="upperCase" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lowerCase" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <xsl:template name="sheetBase">
    <xsl:param name="name"/>
    <xsl:variable name="clean" select="normalize-space(translate($name, ':\/?*[]&#9;&#10;&#13;', '_______   '))"/>
    <xsl:variable name="cut" select="substring($clean, 1, 31)"/>
    <xsl:variable name="front">
      <xsl:choose>
        <xsl:when test="starts-with($cut, &quot;'&quot;)"><xsl:value-of select="concat('_', substring($cut, 2))"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$cut"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$front = ''">Question</xsl:when>
      <xsl:when test="substring($front, string-length($front)) = &quot;'&quot;">
        <xsl:value-of select="concat(substring($front, 1, string-length($front) - 1), '_')"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$front"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The lower-cased sheet bases of the questions given, in their order, each
       with its parent's id: worked out once for a caller that names every
       question, where sheetName would otherwise work out all earlier ones again. -->
  <xsl:template name="sheetKeys">
    <xsl:param name="questions"/>
    <xsl:for-each select="$questions">
      <xsl:variable name="base">
        <xsl:call-template name="sheetBase">
          <xsl:with-param name="name" select="@name"/>
        </xsl:call-template>
      </xsl:variable>
      <k p="{generate-id(..)}"><xsl:value-of select="translate($base, $upperCase, $lowerCase)"/></k>
    </xsl:for-each>
  </xsl:template>

  <!-- keys and place: optional, the sheetKeys of every question child of the
       question's parent (with any others) and the question's place among them. -->
  <xsl:template name="sheetName">
    <xsl:param name="question" select="."/>
    <xsl:param name="keys" select="/.."/>
    <xsl:param name="place" select="0"/>
    <xsl:variable name="base">
      <xsl:call-template name="sheetBase">
        <xsl:with-param name="name" select="$question/@name"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="key" select="translate($base, $upperCase, $lowerCase)"/>
    <xsl:variable name="earlier">
      <xsl:choose>
        <xsl:when test="$place &gt; 0">
          <xsl:variable name="parent" select="generate-id($question/..)"/>
          <xsl:for-each select="$keys[position() &lt; $place][@p = $parent][. = $key]">x</xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <xsl:for-each select="$question/preceding-sibling::question">
            <xsl:variable name="other">
              <xsl:call-template name="sheetBase">
                <xsl:with-param name="name" select="@name"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="translate($other, $upperCase, $lowerCase) = $key">x</xsl:if>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="copy" select="string-length($earlier) + 1 + number($key = 'session - summary')"/>
    <xsl:choose>
      <xsl:when test="$copy = 1"><xsl:value-of select="$base"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="suffix" select="concat(' (', $copy, ')')"/>
        <xsl:value-of select="concat(substring($base, 1, 31 - string-length($suffix)), $suffix)"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
