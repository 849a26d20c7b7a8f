<?xml version="1.0" encoding="UTF-8"?>
<!-- The overall summary sheet: one row per session, linked to its session
     report, then the course total and average. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template name="cell">
    <xsl:param name="ref"/>
    <xsl:param name="style"/>
    <xsl:param name="value"/>
    <xsl:call-template name="valueCell">
      <xsl:with-param name="ref" select="$ref"/>
      <xsl:with-param name="style" select="$style"/>
      <xsl:with-param name="value" select="$value"/>
    </xsl:call-template>
  </xsl:template>

  <!-- Text inside a formula string: quotes doubled. -->
  <xsl:template name="formulaText">
    <xsl:param name="text"/>
    <xsl:call-template name="replaceAll">
      <xsl:with-param name="text" select="$text"/>
      <xsl:with-param name="from" select="'&quot;'"/>
      <xsl:with-param name="to" select="'&quot;&quot;'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="course" select="Root/Course"/>
    <xsl:variable name="sessions" select="$course/Sessions/Session"/>
    <xsl:variable name="totalRow" select="12 + count($sessions)"/>
    <worksheet>
      <sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>
      <sheetFormatPr baseColWidth="10" defaultRowHeight="15"/>
      <cols>
        <col min="1" max="1" width="44.5" customWidth="1"/>
        <col min="2" max="2" width="18.16" customWidth="1"/>
        <col min="3" max="3" width="35.16" customWidth="1"/>
        <col min="4" max="4" width="32.16" customWidth="1"/>
        <col min="5" max="5" width="21.66" customWidth="1"/>
        <col min="6" max="6" width="18" customWidth="1"/>
        <col min="7" max="7" width="18.83" customWidth="1"/>
        <col min="8" max="13" width="16.33" customWidth="1"/>
        <col min="14" max="54" width="18" customWidth="1"/>
      </cols>
      <sheetData>
        <row r="1"><c r="A1" s="1" t="inlineStr"><is><t>Overall Summary Report</t></is></c></row>
        <row r="2">
          <xsl:call-template name="textCell"><xsl:with-param name="ref" select="'A2'"/><xsl:with-param name="value" select="$course/@name"/></xsl:call-template>
        </row>
        <row r="3">
          <xsl:call-template name="textCell"><xsl:with-param name="ref" select="'A3'"/><xsl:with-param name="value" select="$course/Report/genDT"/></xsl:call-template>
        </row>
        <row r="5">
          <c r="A5" s="21" t="inlineStr"><is><t>Number of Sessions</t></is></c>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="'B5'"/><xsl:with-param name="style" select="22"/><xsl:with-param name="value" select="$course/Sessions/@nSSN"/></xsl:call-template>
          <c r="D5" s="24" t="inlineStr"><is><t>Legend</t></is></c>
          <c r="E5" s="24"/><c r="F5" s="24"/><c r="G5" s="24"/>
        </row>
        <row r="6">
          <c r="A6" s="21" t="inlineStr"><is><t>Number of Students in Class</t></is></c>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="'B6'"/><xsl:with-param name="style" select="22"/><xsl:with-param name="value" select="$course/@nStud"/></xsl:call-template>
          <c r="D6" s="28" t="inlineStr"><is><t>Session Average = Based only on students who responded in that session</t></is></c>
          <c r="E6" s="28"/><c r="F6" s="28"/><c r="G6" s="28"/>
        </row>
        <row r="7"><c r="D7" s="28"/><c r="E7" s="28"/><c r="F7" s="28"/><c r="G7" s="28"/></row>
        <row r="8"><c r="D8" s="28"/><c r="E8" s="28"/><c r="F8" s="28"/><c r="G8" s="28"/></row>
        <row r="11">
          <c r="A11" s="9" t="inlineStr"><is><t>Name</t></is></c>
          <c r="B11" s="10" t="inlineStr"><is><t>Date</t></is></c>
          <c r="C11" s="10" t="inlineStr"><is><t>Number of Students in Session</t></is></c>
          <c r="D11" s="10" t="inlineStr"><is><t>Number of Questions Asked</t></is></c>
          <c r="E11" s="10" t="inlineStr"><is><t>Possible Points</t></is></c>
          <c r="F11" s="10" t="inlineStr"><is><t>Session Average</t></is></c>
        </row>
        <xsl:for-each select="$sessions">
          <xsl:variable name="row" select="11 + position()"/>
          <row r="{$row}">
            <xsl:choose>
              <xsl:when test="normalize-space(fExcel) != ''">
                <xsl:variable name="target"><xsl:call-template name="formulaText"><xsl:with-param name="text" select="fExcel"/></xsl:call-template></xsl:variable>
                <xsl:variable name="label"><xsl:call-template name="formulaText"><xsl:with-param name="text" select="nSSN"/></xsl:call-template></xsl:variable>
                <c r="A{$row}" s="32" t="str">
                  <f><xsl:value-of select="concat('HYPERLINK(&quot;', $target, '&quot;,&quot;', $label, '&quot;)')"/></f>
                  <v><xsl:value-of select="nSSN"/></v>
                </c>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="textCell"><xsl:with-param name="ref" select="concat('A', $row)"/><xsl:with-param name="style" select="25"/><xsl:with-param name="value" select="nSSN"/></xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
            <xsl:call-template name="textCell"><xsl:with-param name="ref" select="concat('B', $row)"/><xsl:with-param name="style" select="23"/><xsl:with-param name="value" select="cDT"/></xsl:call-template>
            <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('C', $row)"/><xsl:with-param name="style" select="27"/><xsl:with-param name="value" select="nStud"/></xsl:call-template>
            <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('D', $row)"/><xsl:with-param name="style" select="27"/><xsl:with-param name="value" select="nQst"/></xsl:call-template>
            <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('E', $row)"/><xsl:with-param name="style" select="35"/><xsl:with-param name="value" select="pp"/></xsl:call-template>
            <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('F', $row)"/><xsl:with-param name="style" select="26"/><xsl:with-param name="value" select="avg"/></xsl:call-template>
          </row>
        </xsl:for-each>
        <row r="{$totalRow}">
          <c r="B{$totalRow}" s="36" t="inlineStr"><is><t>Course Total</t></is></c>
          <c r="C{$totalRow}" s="34" t="inlineStr"><is><t>-</t></is></c>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('D', $totalRow)"/><xsl:with-param name="style" select="34"/><xsl:with-param name="value" select="$course/@qTotal"/></xsl:call-template>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('E', $totalRow)"/><xsl:with-param name="style" select="37"/><xsl:with-param name="value" select="$course/@ppTotal"/></xsl:call-template>
          <c r="F{$totalRow}" s="38" t="inlineStr"><is><t>-</t></is></c>
        </row>
        <row r="{$totalRow + 1}">
          <c r="B{$totalRow + 1}" s="36" t="inlineStr"><is><t>Course Average</t></is></c>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('C', $totalRow + 1)"/><xsl:with-param name="style" select="34"/><xsl:with-param name="value" select="$course/@sAvg"/></xsl:call-template>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('D', $totalRow + 1)"/><xsl:with-param name="style" select="34"/><xsl:with-param name="value" select="$course/@qAvg"/></xsl:call-template>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('E', $totalRow + 1)"/><xsl:with-param name="style" select="37"/><xsl:with-param name="value" select="$course/@ppAvg"/></xsl:call-template>
          <xsl:call-template name="cell"><xsl:with-param name="ref" select="concat('F', $totalRow + 1)"/><xsl:with-param name="style" select="38"/><xsl:with-param name="value" select="$course/@sAvgAvg"/></xsl:call-template>
        </row>
      </sheetData>
      <pageMargins left="0.75" right="0.75" top="1" bottom="1" header="0.5" footer="0.5"/>
    </worksheet>
  </xsl:template>
</xsl:stylesheet>
